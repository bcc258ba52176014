// Builds the match scene "InGame": the camera, the arena floor, the match
// manager, the player's first body, the bots, the food field, coins and
// boosters, the dummy players, the dropped-dot pool item and the HUD.
#pragma once

namespace platform {
class World;
}

namespace game {
namespace ingame {
struct MatchSize;
}

// The game's match, of the default size.
void buildInGameScene(platform::World& world);
void buildInGameSceneOfSize(platform::World& world, const ingame::MatchSize& size);

}  // namespace game
