// A headless world with every service of the game attached (saved progress
// in memory), so each test starts as a fresh run of the program would. It
// builds no scene of the game's: a test of the game's components builds
// the small scene it needs, and MatchFixture (game_match_fixture.h) loads
// the real match.
#pragma once

#include "game/services.h"
#include "platform/store/key_value_store.h"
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
};

}  // namespace spintest
