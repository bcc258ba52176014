// The game's scene list, in the order the program walks it: "Splash" (index
// 0) leads to "Menu" (index 1), whose play buttons load "InGame" (index 2),
// whose result page loads "Menu" again.
#pragma once

#include "game/frontend/scene_names.h"

namespace platform {
class World;
}

namespace game {

void registerScenes(platform::World& world);

}  // namespace game
