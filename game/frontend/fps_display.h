// A small label in the top-left corner with the smoothed frame time and
// frame rate. Its creation also sets the program's frame-rate target.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace game {

class FPSDisplay final : public platform::Behaviour<FPSDisplay> {
  public:
    static constexpr int kTargetFrameRate = 100;

    // "16.7 ms (60 fps)"; before any frame the rate has no value: "(-- fps)".
    static std::string labelText(float smoothedDeltaTime);

    float smoothedDeltaTime() const { return deltaTime; }

    void awake() override;
    void update() override;
    void onGui() override;

  private:
    float deltaTime = 0;
};

}  // namespace game
