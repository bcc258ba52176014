// The viewer's controls over a replay on screen: pause, the speeds 1x, 2x
// and 4x, and a skip to the end, in a strip at the top of the match screen
// under a "REPLAY" mark. Built only when the match scene plays a replay.
#pragma once

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace game {
class GameManager;
}

namespace game::ingame {

void buildReplayControls(platform::World& world, platform::GameObject& hud, GameManager& match);

}  // namespace game::ingame
