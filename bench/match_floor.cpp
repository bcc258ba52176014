// Ten minutes of a match, headless, against the least a match could cost.
//
//   BM_HeadlessPiloted  the program as `--headless --autoplay --seconds 600
//                       --seed 1` runs it: splash, menus, matches, the pilot
//   BM_HeadlessMatch    the match scene with nobody at the stick, timed only
//                       while a body of the player's lives: when the last
//                       one is eaten a new match starts, as the result
//                       page's play button would start one, and the time
//                       until it has started is not counted
//   BM_BareMatchFloor   the match's physics and nothing else, on Box2D
//                       directly: 15 bodies in a b2World's broad phase,
//                       moved as the game moves them (placed with
//                       SetTransform, the broad phase's list of moved
//                       proxies emptied, Box2D never stepped), 277 pickups
//                       (260 food dots, 8 coins, 9 boosters) in a
//                       b2DynamicTree, 1.35 questions per step as the game
//                       asks them (every other one a prey box over the
//                       bodies, the rest the nearest pickup within a
//                       70-unit square), and what the bodies must know:
//                       which pickups and bodies they began to touch (a
//                       sorted diff of the overlapping pairs). A body that
//                       touches a pickup grows a little and the pickup
//                       jumps elsewhere, as eating does.
//   BM_SteppedMatchFloor the floor as it was first written: bodies driven by
//                       velocity through b2World::Step (contacts switched
//                       off) and food found with a 70-unit box, work the
//                       game does not do
//
// Each runs 600 s of game time at the game's fixed step (0.02 s); the
// counter x_real_time is game time over the measured time, player_bodies
// the player's bodies alive, on average, over the measured frames. The
// output ends with each run's time over the floor's.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/program.h"
#include "bench/box2d_floor.h"
#include "bench/ratio_reporter.h"
#include "game/frontend/scene_names.h"
#include "platform/core/world.h"
#include "testkit/player_bodies.h"

namespace {

constexpr double kGameSeconds = 600;
constexpr float kDt = 0.02f;
constexpr int kSteps = int(kGameSeconds / kDt);

void reportRealTime(benchmark::State& state) {
    state.counters["x_real_time"] =
        benchmark::Counter(kGameSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

bool startProgram(benchmark::State& state, app::Program& program) {
    std::string error;
    if (program.start(error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

void BM_HeadlessPiloted(benchmark::State& state) {
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.seconds = kGameSeconds;
    options.seed = 1;
    int64_t frames = 0, bodyFrames = 0, framesWithPlayer = 0;
    for (auto _ : state) {
        app::Program program(options);
        if (!startProgram(state, program)) return;
        while (program.frame()) {
            // Read between frames, as the stop condition is: a few loads
            // beside a frame of several thousand instructions.
            const int alive = spintest::playerBodiesAlive(program.world());
            ++frames;
            bodyFrames += alive;
            framesWithPlayer += alive > 0;
        }
    }
    reportRealTime(state);
    state.counters["player_bodies"] = double(bodyFrames) / double(std::max<int64_t>(frames, 1));
    state.counters["frames_with_player"] =
        double(framesWithPlayer) / double(std::max<int64_t>(frames, 1));
}
BENCHMARK(BM_HeadlessPiloted)->Unit(benchmark::kMillisecond)->Iterations(1);

// 600 s of match frames that each begin with a body of the player's alive.
void BM_HeadlessMatch(benchmark::State& state) {
    app::Options options;
    options.headless = true;
    options.scene = game::kInGameScene;
    options.seed = 1;
    const int64_t kFrames = std::llround(kGameSeconds * 60);  // the headless frame is 1/60 s
    int64_t bodyFrames = 0, matches = 0;
    for (auto _ : state) {
        app::Program program(options);
        if (!startProgram(state, program)) return;
        ++matches;
        for (int64_t measured = 0; measured < kFrames;) {
            int alive = spintest::playerBodiesAlive(program.world());
            if (alive == 0) {
                // Nobody at the stick: the player is eaten within seconds,
                // and the result page would stay up for the rest of the run.
                state.PauseTiming();
                program.world().loadScene(game::kInGameScene);
                // A match shows its player at once; a few frames are room enough.
                for (int frames = 0; alive == 0 && frames < 60 && program.frame(); ++frames)
                    alive = spintest::playerBodiesAlive(program.world());
                ++matches;
                state.ResumeTiming();
                if (alive == 0) {
                    state.SkipWithError("a new match showed no body of the player's");
                    break;
                }
            }
            program.frame();
            ++measured;
            bodyFrames += alive;
        }
    }
    reportRealTime(state);
    const double runs = double(state.iterations());
    state.counters["player_bodies"] = double(bodyFrames) / (runs * double(kFrames));
    state.counters["matches"] = double(matches) / runs;
}
BENCHMARK(BM_HeadlessMatch)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the floors ----

constexpr int kBodies = 15, kFood = 260, kCoins = 8, kBoosters = 9;
constexpr float kHalfX = 27.5f, kHalfY = 28;  // the arena
constexpr float kBodyRadius = 2.2f, kFoodRadius = 0.22f, kPickupRadius = 0.45f;
constexpr float kPreyBox = 12.5f, kFoodBox = 70;
constexpr int kQueriesPerHundredSteps = 135;
constexpr float kSpeed = 3;  // units per second

using bench_floor::boxAround;
using Pickup = bench_floor::Circle;

// Draws of the floor's generator, inside the arena.
struct Rng : bench_floor::Rng {
    b2Vec2 inArena() { return {in(-kHalfX, kHalfX), in(-kHalfY, kHalfY)}; }
};

// How a floor moves its bodies and looks for food.
enum class FloorWay {
    Placed,   // as the game: SetTransform, moved proxies forgotten, nearest food
    Stepped,  // the first floor: velocities, b2World::Step, every food in a box
};

class BareMatch {
  public:
    explicit BareMatch(FloorWay way) : way_(way) {
        world_.SetAllowSleeping(false);
        world_.SetContactListener(&noPush_);
        for (int i = 0; i < kBodies; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.fixedRotation = true;
            def.allowSleep = false;
            def.position = rng_.inArena();
            def.userData.pointer = uintptr_t(i);
            b2Body* b = world_.CreateBody(&def);
            b2CircleShape shape;
            shape.m_radius = kBodyRadius * rng_.in(0.4f, 1.2f);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.density = 1;
            fixture.friction = 0;
            b->CreateFixture(&fixture);
            bodies_.push_back(b);
            goals_.push_back(rng_.inArena());
        }
        // The tree keeps pointers into pickups_, which never grows after this.
        pickups_.reserve(kFood + kCoins + kBoosters);
        for (int i = 0; i < kFood + kCoins + kBoosters; ++i) {
            const b2Vec2 p = rng_.inArena();
            const float r = i < kFood ? kFoodRadius * rng_.in(0.6f, 1.1f) : kPickupRadius;
            pickups_.push_back({p.x, p.y, r});
            proxies_.push_back(tree_.CreateProxy(boxAround(p.x, p.y, r, r), &pickups_.back()));
        }
        hits_.reserve(pickups_.size());
        pairs_.reserve(256);
        previous_.reserve(256);
    }

    void step() {
        for (int64_t q = madeBy(steps_); q < madeBy(steps_ + 1); ++q) {
            const b2Vec2 p = bodies_[size_t((q / 2) % kBodies)]->GetPosition();
            seen_ += q % 2 == 0 ? queryBodies(boxAround(p.x, p.y, kPreyBox / 2, kPreyBox / 2))
                                : queryFood(p);
        }
        ++steps_;
        for (size_t i = 0; i < bodies_.size(); ++i) {
            b2Body* b = bodies_[i];
            b2Vec2 to = goals_[i] - b->GetPosition();
            if (to.Length() < 0.5f) goals_[i] = rng_.inArena();
            to.Normalize();
            if (way_ == FloorWay::Stepped)
                b->SetLinearVelocity(kSpeed * to);
            else
                b->SetTransform(b->GetPosition() + kDt * (kSpeed * to), 0);  // as Step would
        }
        if (way_ == FloorWay::Stepped) {
            world_.Step(kDt, 8, 3);
        } else {
            struct NoPairs {
                void AddPair(void*, void*) {}
            } none;
            const_cast<b2ContactManager&>(world_.GetContactManager()).m_broadPhase.UpdatePairs(&none);
        }
        gatherPairs();
        diffPairs();
    }
    size_t seen() const { return seen_; }
    size_t eaten() const { return eaten_; }

  private:
    static int64_t madeBy(int64_t steps) { return steps * kQueriesPerHundredSteps / 100; }

    size_t queryBodies(const b2AABB& box) {
        return bench_floor::bodiesIn(world_.GetContactManager().m_broadPhase, box);
    }
    size_t queryFood(b2Vec2 from) {
        if (way_ == FloorWay::Stepped)
            return bench_floor::circlesIn(tree_, boxAround(from.x, from.y, kFoodBox / 2, kFoodBox / 2),
                                          hits_);
        return bench_floor::nearestIn(tree_, from, kFoodBox / 2, kFoodBox / 2) != nullptr;
    }

    void gatherPairs() {
        pairs_.clear();
        const b2BroadPhase& broadPhase = world_.GetContactManager().m_broadPhase;
        for (int i = 0; i < kBodies; ++i) {
            const b2Body* b = bodies_[size_t(i)];
            const float r = b->GetFixtureList()->GetShape()->m_radius;
            bench_floor::addOverlaps(tree_, pickups_, broadPhase, i, b->GetPosition(), r, r,
                                     pairs_);
        }
        std::sort(pairs_.begin(), pairs_.end());
    }

    void diffPairs() {
        auto last = previous_.begin();
        for (uint64_t key : pairs_) {
            while (last != previous_.end() && *last < key)
                ++last;
            if (last != previous_.end() && *last == key) continue;
            if (!(key & bench_floor::kBodyPairBit)) eat(int(key >> 32), size_t(key & 0xffffffffu));
        }
        std::swap(pairs_, previous_);
    }

    void eat(int body, size_t pickup) {
        ++eaten_;
        b2Body* b = bodies_[size_t(body)];
        b2Fixture* f = b->GetFixtureList();
        f->GetShape()->m_radius = std::min(f->GetShape()->m_radius * 1.002f, 2.5f * kBodyRadius);
        b->SetTransform(b->GetPosition(), 0);  // refits the broad-phase box to the radius
        Pickup& d = pickups_[pickup];
        const b2Vec2 to = rng_.inArena();
        d.x = to.x;
        d.y = to.y;
        tree_.MoveProxy(proxies_[pickup], boxAround(d.x, d.y, d.r, d.r), b2Vec2_zero);
    }

    FloorWay way_;
    Rng rng_{{7}};
    bench_floor::NoPush noPush_;
    b2World world_{b2Vec2(0, 0)};
    std::vector<b2Body*> bodies_;
    std::vector<b2Vec2> goals_;
    b2DynamicTree tree_;
    std::vector<Pickup> pickups_;
    std::vector<int32> proxies_;
    std::vector<const Pickup*> hits_;
    std::vector<uint64_t> pairs_, previous_;
    int64_t steps_ = 0;
    size_t seen_ = 0, eaten_ = 0;
};

void runFloor(benchmark::State& state, FloorWay way) {
    size_t seen = 0, eaten = 0;
    for (auto _ : state) {
        BareMatch match(way);
        for (int i = 0; i < kSteps; ++i)
            match.step();
        seen += match.seen();
        eaten += match.eaten();
    }
    reportRealTime(state);
    const double runs = double(state.iterations());
    state.counters["hits/query"] = double(seen) / (runs * double(kSteps) * 1.35);
    state.counters["eaten/s"] = double(eaten) / (runs * kGameSeconds);
}

void BM_BareMatchFloor(benchmark::State& state) {
    runFloor(state, FloorWay::Placed);
}
BENCHMARK(BM_BareMatchFloor)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SteppedMatchFloor(benchmark::State& state) {
    runFloor(state, FloorWay::Stepped);
}
BENCHMARK(BM_SteppedMatchFloor)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"BM_HeadlessPiloted", "BM_BareMatchFloor"}, {"BM_HeadlessMatch", "BM_BareMatchFloor"}});
}
