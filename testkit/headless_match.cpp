#include "testkit/headless_match.h"

#include "game/services.h"
#include "scenes/ingame_scene.h"

namespace spintest {

HeadlessMatch::HeadlessMatch(uint64_t seed, const game::ingame::MatchSize& size) {
    world_.setBackend(&backend_);
    game::ServicesConfig config;
    config.inMemoryStore = true;
    game::attachServices(world_, config);
    world_.random().setSeed(seed);
    // The match leaves for the menu when it ends; an empty one will do.
    world_.addScene("Menu", [](platform::World&) {});
    world_.addScene("InGame",
                    [size](platform::World& world) { game::buildInGameSceneOfSize(world, size); });
    world_.loadScene("InGame");
    world_.applyPendingSceneLoad();
}

}  // namespace spintest
