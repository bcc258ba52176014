// A headless world with every service of the game attached (saved progress
// in memory), so each test starts as a fresh run of the program would.
#pragma once

#include "game/audio/audio_clip_manager.h"
#include "game/frontend/result_page.h"
#include "game/input/virtualjoystick.h"
#include "game/match/game_manager.h"
#include "game/progress/setting_utils.h"
#include "game/spinners/player_controller.h"
#include "platform/core/game_object.h"
#include "platform/store/key_value_store.h"
#include "scenes/ingame_scene.h"
#include "scenes/services.h"
#include "testkit/world_fixture.h"

namespace spintest {

class GameFixture : public WorldFixture {
  protected:
    GameFixture() {
        game::ServicesConfig config;
        config.inMemoryStore = true;
        game::attachServices(world, config);
    }
    platform::KeyValueStore& store() { return world.service<platform::KeyValueStore>(); }

    void loadMatch() {
        world.addScene("Menu", [](platform::World&) {});
        addAndLoadScene("InGame", game::buildInGameScene);
    }
    game::GameManager& match() { return *game::GameManager::mee; }
    platform::GameObject& mainBody() { return *match().myPlayerList.front(); }
};

}  // namespace spintest
