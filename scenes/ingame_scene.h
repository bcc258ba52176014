// Builds the match scene "InGame": the camera, the arena floor, the match
// manager, the player's first body, the bots, the food field, coins and
// boosters, the dummy players, the dropped-dot pool item and the HUD.
#pragma once

namespace platform {
class World;
}

namespace game {

void buildInGameScene(platform::World& world);

}  // namespace game
