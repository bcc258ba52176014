// The match scene's cost headless: a fixed step of the scene alone (bots
// choosing targets and steering, the food field, the player's bodies,
// physics and its events), and a whole frame of the program with the
// autoplay pilot at the stick. Each also counts the heap allocations of a
// warm step or frame.
//
// The step is measured at 1, 4, 16 and 64 times the game's bots, dots and
// pickups, once in an arena grown to keep their density and once crowded
// into the game's arena; scale 1 is the game's own match. The output ends
// with the exponent of each series' growth, and of the overlaps a step
// reports (counter "work"): in the crowded arena the overlaps, and so the
// meals and respawns, grow faster than the counts.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/program.h"
#include "tests/support/allocation_counter.h"
#include "bench/exponent_reporter.h"
#include "game/frontend/scene_names.h"
#include "platform/core/world.h"
#include "platform/headless/headless_backend.h"
#include "platform/physics/physics_world2d.h"
#include "scenes/match_size.h"
#include "tests/support/headless_match.h"

namespace {

// The match of one size, warm, kept across the calls the library makes to
// settle on an iteration count: building and warming a large one costs more
// than measuring it. Released before main returns, while the engine's
// tables it frees into still exist.
struct WarmMatch {
    std::unique_ptr<spintest::HeadlessMatch> match;
    int scale = 0;
    bool keepDensity = false;
};
WarmMatch gWarm;

platform::World& warmMatch(int scale, bool keepDensity) {
    if (!gWarm.match || gWarm.scale != scale || gWarm.keepDensity != keepDensity) {
        gWarm.match.reset();
        gWarm.match = std::make_unique<spintest::HeadlessMatch>(
            7, game::ingame::MatchSize::scaled(scale, keepDensity));
        gWarm.scale = scale;
        gWarm.keepDensity = keepDensity;
        platform::runSeconds(gWarm.match->world(), 5);  // pools and buffers at size, bots out
    }
    return gWarm.match->world();
}

void BM_MatchFixedStep(benchmark::State& state, bool keepDensity) {
    const int scale = static_cast<int>(state.range(0));
    platform::World& world = warmMatch(scale, keepDensity);
    int64_t allocations = 0;
    int64_t overlaps = 0;
    auto& physics = platform::physicsOf(world);
    for (auto _ : state) {
        allocations += spintest::allocationsDuring(
            [&] { platform::runFrames(world, 1, platform::Time::kFixedDeltaTime); });
        overlaps += int64_t(physics.overlapCount());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["scale"] = scale;
    // What the step had to answer: every overlap is an event, most of them a
    // meal, each meal a respawn search.
    state.counters["work"] = benchmark::Counter(double(overlaps), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_step"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_MatchFixedStep, grown_arena, true)
    ->RangeMultiplier(4)
    ->Range(1, 64)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MatchFixedStep, fixed_arena, false)
    ->RangeMultiplier(4)
    ->Range(1, 64)
    ->Unit(benchmark::kMicrosecond);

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
        allocations += spintest::allocationsDuring([&] { program.frame(); });
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PilotedHeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::ExponentReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gWarm.match.reset();
    benchmark::Shutdown();
    return 0;
}
