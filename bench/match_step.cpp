// The match scene's cost per fixed step, headless: 14 bots choosing targets
// and steering, 260 dots, the player's bodies, physics and its events.
#include <benchmark/benchmark.h>

#include "game/match/game_manager.h"
#include "platform/core/world.h"
#include "platform/headless/headless_backend.h"
#include "scenes/ingame_scene.h"
#include "scenes/services.h"

namespace {

void BM_MatchFixedStep(benchmark::State& state) {
    platform::HeadlessBackend backend;
    platform::World world;
    world.setBackend(&backend);
    game::ServicesConfig config;
    config.inMemoryStore = true;
    game::attachServices(world, config);
    world.random().setSeed(7);
    world.addScene("Menu", [](platform::World&) {});
    world.addScene("InGame", game::buildInGameScene);
    world.loadScene("InGame");
    world.applyPendingSceneLoad();
    platform::runSeconds(world, 5);  // warm: pools and buffers at size
    for (auto _ : state)
        platform::runFrames(world, 1, platform::Time::kFixedDeltaTime);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatchFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
