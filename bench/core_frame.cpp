// What the engine core costs per fixed step and per frame for a scene of N
// objects with a moving component each, and what one clone of a small
// hierarchy costs (the pools grow by clones in a match).
#include <benchmark/benchmark.h>

#include "platform/core/world.h"
#include "platform/headless/headless_backend.h"
#include "testkit/moving_body.h"

namespace {

using namespace platform;

using spintest::Mover;

void fill(World& world, int objects) {
    world.addScene("Arena", [objects](World& w) {
        GameObject& arena = w.createObject("Arena");
        for (int i = 0; i < objects; ++i)
            w.createObject("Body", &arena).addComponent<Mover>();
    });
    world.loadScene("Arena");
    world.applyPendingSceneLoad();
    world.runFrame(Time::kFixedDeltaTime);  // the starts
}

void BM_FixedStep(benchmark::State& state) {
    World world;
    fill(world, static_cast<int>(state.range(0)));
    for (auto _ : state)
        world.runFixedStep();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FixedStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A whole headless frame at 60 fps: on average 0.83 fixed steps, the frame
// pass and the GUI pass.
void BM_HeadlessFrame(benchmark::State& state) {
    World world;
    HeadlessBackend backend;
    world.setBackend(&backend);
    fill(world, static_cast<int>(state.range(0)));
    for (auto _ : state)
        world.runFrame(HeadlessBackend::kDefaultFrameTime);
}
BENCHMARK(BM_HeadlessFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CloneSmallHierarchy(benchmark::State& state) {
    World world;
    GameObject& templ = world.createObject("Body");
    templ.addComponent<Mover>();
    world.createObject("Sprite", &templ).addComponent<Mover>();
    world.createObject("Label", &templ);
    templ.setActive(false);
    for (auto _ : state) {
        GameObject& copy = world.instantiate(templ);
        world.destroy(copy);
        world.runFrame(0);  // frees it, so the world does not grow
    }
}
BENCHMARK(BM_CloneSmallHierarchy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
