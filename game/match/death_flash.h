// The moment the player's last body is eaten: a flash where it was, over
// the burst of its death drops, in the two seconds before the result page.
// It watches the match rather than being told by it, so the end of a match
// keeps exactly the steps the rules give it; a quit (bodies still alive)
// shows no flash.
#pragma once

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/math.h"

namespace platform {
class GameObject;
}

namespace game {

class DeathFlash final : public platform::Behaviour<DeathFlash> {
  public:
    // A hidden sprite object, shown and spread out at the death.
    platform::Ref<platform::GameObject> flash;
    float seconds = 0.6f;
    // World units across at the start and the end of the flash.
    float fromDiameter = 1.5f;
    float toDiameter = 7;

    bool flashed() const { return flashed_; }

    void update() override;
    void remapRefs(const platform::CloneMap& map) override;

  private:
    platform::Vec3 lastSeen_;
    bool seen_ = false;
    bool flashed_ = false;
};

}  // namespace game
