// The match screen over the arena: joystick, split and pause buttons, the
// coin label, the leaderboard, the pause popup, the loading cover and the
// result page.
#pragma once

#include <vector>

#include "platform/core/entity.h"

namespace platform {
class World;
class GameObject;
class Text;
}  // namespace platform

namespace game {
class GameManager;
}

namespace game::ingame {

struct HudRefs {
    platform::GameObject* splitBtn = nullptr;
    platform::Text* coinsLabel = nullptr;
    std::vector<platform::Ref<platform::GameObject>> leaderboardRows;
    platform::GameObject* pausePop = nullptr;
    platform::GameObject* loadingCover = nullptr;
};

HudRefs buildHud(platform::World& world, GameManager& match);

}  // namespace game::ingame
