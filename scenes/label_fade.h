// Makes a body's text label fade with its spinner sprite. An eaten bot
// fades its sprites only, so without this its name and mass would hang in
// the air, fully drawn, until it respawns.
#pragma once

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/math.h"

namespace platform {
class GameObject;
}

namespace game::ingame {

class LabelFade final : public platform::Behaviour<LabelFade> {
  public:
    // The sprite whose alpha the label takes, fill and outline alike.
    platform::Ref<platform::GameObject> source;

    void start() override;
    void update() override;
    void remapRefs(const platform::CloneMap& map) override;

  private:
    float fillAlpha_ = 1;
    float outlineAlpha_ = 1;
};

}  // namespace game::ingame
