// A never-ending pulse: the object grows by a factor and shrinks back, and
// may swing its colour to a tint and back in the same rhythm. Hidden and
// shown again, it starts from the scale it had at creation, in white.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game {

class TweenLoop final : public platform::Behaviour<TweenLoop> {
  public:
    // Scene settings: half a pulse in seconds, and the scale at its top.
    float _time = 1.5f;
    float Val = 1.1f;
    platform::Color colr{0.5f, 0.5f, 0.5f, 1};
    bool needColor = false;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;

  private:
    void restoreLook();

    platform::Vec3 orgScale = platform::Vec3::one();
};

}  // namespace game
