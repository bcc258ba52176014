// The screen a phone held upright gets over every scene: "Turn your device".
// The game's pages, its match screen and the joystick's fixed places are
// laid out for a landscape screen; on an upright one they would shrink into
// a band with labels too small to read, so the game asks to be turned
// instead. The prompt takes every press while it shows; a match under it is
// paused (PauseOnInterrupt), so turning the phone costs nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/entity.h"

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace game {

// Taller than wide. A square screen still plays.
bool screenIsUpright(platform::World& world);

class TurnDevicePrompt final : public platform::Behaviour<TurnDevicePrompt> {
  public:
    // Shown while the screen is upright.
    platform::Ref<platform::GameObject> panel;

    void awake() override;
    void update() override;
    void remapRefs(const platform::CloneMap& map) override;

  private:
    void follow();
};

}  // namespace game
