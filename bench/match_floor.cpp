// Ten minutes of a match, headless, against the least a match could cost.
//
//   BM_HeadlessPiloted  the program as `--headless --autoplay --seconds 600
//                       --seed 1` runs it: splash, menus, matches, the pilot
//   BM_HeadlessMatch    the same straight into a match with nobody at the
//                       stick (`--headless --scene InGame`)
//   BM_BareMatchFloor   the match's physics and nothing else, on Box2D
//                       directly: 15 bodies in a b2World that never push
//                       each other, 277 pickups (260 food dots, 8 coins, 9
//                       boosters) in a b2DynamicTree, 1.35 box queries per
//                       step as the game makes, and what the bodies must
//                       know: which pickups and bodies they began to touch
//                       (a sorted diff of the overlapping pairs). A body
//                       that touches a pickup grows a little and the pickup
//                       jumps elsewhere, as eating does.
//
// Each runs 600 s of game time at the game's fixed step (0.02 s); the
// counter x_real_time is game time over the measured time. The output ends
// with each run's time over the floor's.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/program.h"
#include "bench/box2d_floor.h"
#include "bench/ratio_reporter.h"

namespace {

constexpr double kGameSeconds = 600;
constexpr float kDt = 0.02f;
constexpr int kSteps = int(kGameSeconds / kDt);

void reportRealTime(benchmark::State& state) {
    state.counters["x_real_time"] =
        benchmark::Counter(kGameSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

void runProgram(benchmark::State& state, app::Options options) {
    options.headless = true;
    options.seconds = kGameSeconds;
    options.seed = 1;
    for (auto _ : state) {
        app::Program program(options);
        std::string error;
        if (!program.start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        while (program.frame()) {
        }
    }
    reportRealTime(state);
}

void BM_HeadlessPiloted(benchmark::State& state) {
    app::Options options;
    options.autoplay = true;
    runProgram(state, options);
}
BENCHMARK(BM_HeadlessPiloted)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HeadlessMatch(benchmark::State& state) {
    app::Options options;
    options.scene = "InGame";
    runProgram(state, options);
}
BENCHMARK(BM_HeadlessMatch)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the floor ----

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

class BareMatch {
  public:
    BareMatch() {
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
                                : queryPickups(boxAround(p.x, p.y, kFoodBox / 2, kFoodBox / 2));
        }
        ++steps_;
        for (size_t i = 0; i < bodies_.size(); ++i) {
            b2Body* b = bodies_[i];
            b2Vec2 to = goals_[i] - b->GetPosition();
            if (to.Length() < 0.5f) goals_[i] = rng_.inArena();
            to.Normalize();
            b->SetLinearVelocity(kSpeed * to);
        }
        world_.Step(kDt, 8, 3);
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
    size_t queryPickups(const b2AABB& box) { return bench_floor::circlesIn(tree_, box, hits_); }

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

void BM_BareMatchFloor(benchmark::State& state) {
    size_t seen = 0, eaten = 0;
    for (auto _ : state) {
        BareMatch match;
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
BENCHMARK(BM_BareMatchFloor)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"BM_HeadlessPiloted", "BM_BareMatchFloor"}, {"BM_HeadlessMatch", "BM_BareMatchFloor"}});
}
