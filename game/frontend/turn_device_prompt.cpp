/*
 * Keeps a panel's active state equal to whether the screen is taller than wide, checked at awake
 * and on every update.
 */
#include "game/frontend/turn_device_prompt.h"

#include "platform/core/clone_map.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"

namespace game {

bool screenIsUpright(platform::World& world) {
    const platform::Screen& screen = platform::screenOf(world);
    return screen.height > screen.width;
}

void TurnDevicePrompt::awake() {
    follow();
}

void TurnDevicePrompt::update() {
    // A phone can turn at any frame, a window be resized.
    follow();
}

void TurnDevicePrompt::follow() {
    platform::GameObject* p = panel.get();
    const bool upright = screenIsUpright(world());
    // setActive is called only on a change. At 1080 by 1920 the panel shows; at 1920 by 1080, or
    // square, it is hidden.
    if (p && p->activeSelf() != upright) p->setActive(upright);
}

void TurnDevicePrompt::remapRefs(const platform::CloneMap& map) {
    map.remap(panel);
}

}  // namespace game
