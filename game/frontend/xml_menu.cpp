/*
 * The wait runs as a routine, so start() returns at once and the scene loads later.
 */
#include "game/frontend/xml_menu.h"

#include "platform/core/world.h"

namespace game {

void XMLMenu::start() {
    CloseSplashscreen();
}

void XMLMenu::CloseSplashscreen() {
    world().startRoutine(*this, platform::Routine().wait(kSplashSeconds).then([this] {
        world().loadScene(kNextSceneIndex);
    }));
}

}  // namespace game
