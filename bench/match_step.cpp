// The match scene's cost headless: a fixed step of the scene alone (bots
// choosing targets and steering, the food field, the player's bodies,
// physics and its events), and a whole frame of the program with the
// autoplay pilot at the stick. Each also counts the heap allocations of a
// warm step or frame.
//
// The step is measured at 1, 4, 16 and 64 times the game's bots, dots and
// pickups, once in an arena grown to keep their density and once crowded
// into the game's arena; scale 1 is the game's own match. A player plays
// it: the flee-only pilot holds the stick between steps (its own work is
// not timed), every measured step begins with a body of the player's alive
// (counter player_bodies, the average alive), and when the last one is
// eaten a new match starts, as the result page's play button would start
// one (counter new_matches, untimed). The output ends with the exponent of
// each series' growth, and of the overlaps a step reports (counter
// "work"): in the crowded arena the overlaps, and so the meals and
// respawns, grow faster than the counts.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/pilot.h"
#include "app/program.h"
#include "bench/exponent_reporter.h"
#include "game/frontend/scene_names.h"
#include "platform/core/world.h"
#include "platform/headless/headless_backend.h"
#include "platform/physics/physics_world2d.h"
#include "scenes/match_size.h"
#include "testkit/allocation_counter.h"
#include "testkit/headless_match.h"
#include "testkit/player_bodies.h"

namespace {

// The match of one size, warm, with its player, kept across the calls the
// library makes to settle on an iteration count: building and warming a
// large one costs more than measuring it. Released before main returns,
// while the engine's tables it frees into still exist.
struct WarmMatch {
    std::unique_ptr<spintest::HeadlessMatch> match;
    std::unique_ptr<app::Pilot> pilot;
    int scale = 0;
    bool keepDensity = false;

    platform::World& world() { return match->world(); }
    // One step as the player meets it: the pilot looks and holds the stick,
    // then the step runs.
    void play() {
        pilot->act(world());
        platform::runFrames(world(), 1, platform::Time::kFixedDeltaTime);
    }
    void newMatch() {
        world().loadScene(game::kInGameScene);
        world().applyPendingSceneLoad();
    }
};
WarmMatch gWarm;

WarmMatch& warmMatch(int scale, bool keepDensity) {
    if (!gWarm.match || gWarm.scale != scale || gWarm.keepDensity != keepDensity) {
        gWarm.match.reset();
        gWarm.match = std::make_unique<spintest::HeadlessMatch>(
            7, game::ingame::MatchSize::scaled(scale, keepDensity));
        app::PilotSettings settings;
        settings.matchPatience = 1e9;  // never quits the match to the menu
        gWarm.pilot =
            std::make_unique<app::Pilot>(std::nullopt, app::PilotModel::FleeOnly, settings);
        gWarm.scale = scale;
        gWarm.keepDensity = keepDensity;
        // Pools and buffers at size, bots out.
        for (int i = 0; i < int(5 / platform::Time::kFixedDeltaTime); ++i)
            gWarm.play();
    }
    return gWarm;
}

void BM_MatchFixedStep(benchmark::State& state, bool keepDensity) {
    const int scale = static_cast<int>(state.range(0));
    WarmMatch& warm = warmMatch(scale, keepDensity);
    platform::World& world = warm.world();
    int64_t allocations = 0, overlaps = 0, bodies = 0, newMatches = 0;
    auto& physics = platform::physicsOf(world);
    for (auto _ : state) {
        state.PauseTiming();
        int alive = spintest::playerBodiesAlive(world);
        for (int tries = 0; alive == 0 && tries < 100; ++tries) {
            warm.newMatch();
            ++newMatches;
            alive = spintest::playerBodiesAlive(world);
        }
        warm.pilot->act(world);
        state.ResumeTiming();
        if (alive == 0) {
            state.SkipWithError("no match kept a body of the player's");
            break;
        }
        bodies += alive;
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
    state.counters["player_bodies"] =
        benchmark::Counter(double(bodies), benchmark::Counter::kAvgIterations);
    state.counters["new_matches"] = double(newMatches);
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
// through menus and matches. Measured over a fixed window of 30,000 frames
// (500 s of game time) once the first 30 s are played, so that the count
// covers what a long run does now and then: splits and merges, coins taken
// (each one a set written through the store), bots eaten and respawned, the
// result page and the menus between matches. A frame that loads a scene
// builds that scene, which allocates by nature: those frames are counted
// apart (allocs_per_scene_load), and allocs_per_frame is over all the others.
constexpr int64_t kPilotWindowFrames = 30000;

void BM_PilotedHeadlessFrame(benchmark::State& state) {
    bool loaded = false;  // outlives the program, whose world calls back into it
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
    program.world().onSceneLoaded([&loaded](const std::string&, int) { loaded = true; });
    while (program.world().time().unscaledTime < 30)
        program.frame();
    // Over the matches the run has recorded (a match is recorded once it ends).
    auto tally = [&](int& splits, int& coins) {
        splits = coins = 0;
        for (const app::MatchRecord& m : program.report().matches) {
            splits += m.splits;
            coins += m.coinsCollected;
        }
    };
    int splitsBefore = 0, coinsBefore = 0;
    tally(splitsBefore, coinsBefore);
    int64_t frameAllocations = 0, loadAllocations = 0, frames = 0, loads = 0, allocating = 0;
    for (auto _ : state) {
        loaded = false;
        const int64_t n = spintest::allocationsDuring([&] { program.frame(); });
        if (loaded) {
            ++loads;
            loadAllocations += n;
        } else {
            ++frames;
            frameAllocations += n;
            allocating += n > 0;
        }
    }
    int splits = 0, coins = 0;
    tally(splits, coins);
    state.counters["allocs_per_frame"] = frames ? double(frameAllocations) / double(frames) : 0;
    state.counters["frames_allocating"] = double(allocating);
    state.counters["allocs_per_scene_load"] = loads ? double(loadAllocations) / double(loads) : 0;
    state.counters["scene_loads"] = double(loads);
    state.counters["splits"] = double(splits - splitsBefore);
    state.counters["coins_collected"] = double(coins - coinsBefore);
}
BENCHMARK(BM_PilotedHeadlessFrame)->Iterations(kPilotWindowFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::ExponentReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gWarm.match.reset();
    gWarm.pilot.reset();
    benchmark::Shutdown();
    return 0;
}
