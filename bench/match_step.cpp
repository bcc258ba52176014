// The match scene's cost headless: a fixed step of the scene alone (14 bots
// choosing targets and steering, 260 dots, the player's bodies, physics and
// its events), and a whole frame of the program with the autoplay pilot at
// the stick. Each also counts the heap allocations of a warm step or frame.
#include <benchmark/benchmark.h>

#include "app/program.h"
#include "bench/allocation_counter.h"
#include "game/frontend/scene_names.h"
#include "platform/core/world.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/headless_match.h"

namespace {

void BM_MatchFixedStep(benchmark::State& state) {
    spintest::HeadlessMatch match(7);
    platform::World& world = match.world();
    platform::runSeconds(world, 5);  // warm: pools and buffers at size
    int64_t allocations = 0;
    for (auto _ : state)
        allocations += bench::allocationsDuring(
            [&] { platform::runFrames(world, 1, platform::Time::kFixedDeltaTime); });
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_step"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MatchFixedStep)->Unit(benchmark::kMicrosecond);

// The program as `--headless --autoplay --seed 1` runs it, from the splash
// into a match; measured once the pilot has played for a while.
void BM_PilotedHeadlessFrame(benchmark::State& state) {
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 1;
    app::Program program(options);
    std::string error;
    if (!program.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    while (program.world().sceneName() != game::kInGameScene ||
           program.world().time().unscaledTime < 30)
        program.frame();
    int64_t allocations = 0;
    for (auto _ : state)
        allocations += bench::allocationsDuring([&] { program.frame(); });
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PilotedHeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
