// One fixed step of a match-sized arena: 30 bodies walking straight at their
// goals, N trigger dots and 5 teleported dots per step. The arena is 55 x 56
// units at 500 dots and grows with N to keep the density. Each program runs
// with three query loads:
//
//   queries:0   none, the step alone
//   queries:1   the game's own rate, 1.35 box queries per step (measured over
//               a piloted 600 s headless match)
//   queries:60  every body asks a small (10 x 10) box for prey and a large
//               (56 x 56) one for food at every step
//
// Queries alternate between the two boxes, made by the bodies in turn.
//
//   BM_PhysicsLayer  the game's way: a World, components, our layer
//   BM_TreeFloor     the least a direct Box2D user gets away with for the
//                    same answers: the bodies in a b2World, driven by
//                    velocity; the dots in a b2DynamicTree of their own,
//                    teleports as MoveProxy; queries walk the trees with
//                    inlined callbacks and exact circle-box tests; overlaps
//                    of the bodies found by tree queries after the step, and
//                    begin or continue told apart by a sorted diff of the
//                    pairs with those of the step before.
//
// After the table the program prints the layer's time over the floor's, per
// row.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/box2d_floor.h"
#include "bench/ratio_reporter.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world2d.h"
#include "testkit/walking_arena.h"

namespace {
using platform::Vec2;
using platform::Vec3;
using namespace spintest::walking_arena;

constexpr float kDt = 0.02f;
constexpr int kWarmSteps = 200;

using bench_floor::Rng;

// Which queries each step makes: query number q is made by body (q / 2) %
// kBodies, for prey when q is even and for food when it is odd.
struct QueryPlan {
    int64_t perHundredSteps = 0;
    explicit QueryPlan(int64_t arg) : perHundredSteps(arg == 1 ? 135 : arg * 100) {}
    int64_t madeBy(int64_t steps) const { return steps * perHundredSteps / 100; }
    template <class Ask>
    void forStep(int64_t step, Ask&& ask) const {
        for (int64_t q = madeBy(step); q < madeBy(step + 1); ++q)
            ask(int((q / 2) % kBodies), q % 2 == 0);
    }
};

// ---- the layer ----

class Bot final : public platform::Behaviour<Bot> {
  public:
    const Arena* arena = nullptr;
    Rng rng{1};
    Vec2 goal;
    int begins = 0, stays = 0;

    void fixedUpdate() override {
        Vec2 p = transform().position().xy();
        goal = nextGoal(p, goal, *arena, rng);
        transform().setPosition(Vec3(p + (goal - p).normalized() * kStepLength, 0));
    }
    void onTriggerEnter2D(platform::Collider2D&) override { ++begins; }
    void onTriggerStay2D(platform::Collider2D&) override { ++stays; }
    void onCollisionEnter2D(platform::Collider2D&) override { ++begins; }
    void onCollisionStay2D(platform::Collider2D&) override { ++stays; }
};

// Made before the bots, so it asks where the last step left them.
class Asker final : public platform::Behaviour<Asker> {
  public:
    const QueryPlan* plan = nullptr;
    std::vector<Bot*> bots;
    int64_t step = 0;
    size_t seen = 0;

    void fixedUpdate() override {
        auto& physics = platform::physicsOf(world());
        plan->forStep(step++, [&](int bot, bool prey) {
            Vec2 p = bots[size_t(bot)]->transform().position().xy();
            seen +=
                prey ? physics.overlapBox(p, {kPreyBox, kPreyBox}, platform::layerBit(kBodyLayer))
                           .size()
                     : physics.overlapBox(p, {kFoodBox, kFoodBox}, platform::layerBit(kFoodLayer))
                           .size();
        });
    }
};

class Teleporter final : public platform::Behaviour<Teleporter> {
  public:
    const Arena* arena = nullptr;
    std::vector<platform::GameObject*> dots;
    Rng rng{kTeleportSeed};
    void fixedUpdate() override {
        for (int i = 0; i < kTeleportsPerStep; ++i)
            dots[rng.next() % dots.size()]->transform().setLocalPosition(
                Vec3(arena->randomPoint(rng), 0));
    }
};

// The counters tell that both programs see the same world: hits per query,
// and the begin and continue events the bodies hear per step.
void report(benchmark::State& state, const QueryPlan& plan, size_t hits, size_t begins,
            size_t stays) {
    const double steps = double(int64_t(state.iterations()) + kWarmSteps);
    const double queries = double(plan.madeBy(int64_t(steps)));
    if (queries > 0) state.counters["hits/query"] = double(hits) / queries;
    state.counters["begins/step"] = double(begins) / steps;
    state.counters["stays/step"] = double(stays) / steps;
}

void BM_PhysicsLayer(benchmark::State& state) {
    const int dots = int(state.range(0));
    const QueryPlan plan(state.range(1));
    Arena arena(dots);
    Rng rng{kPlacementSeed};
    platform::World world;
    world.beginBuild();
    auto* asker = world.createObject("asker").addComponent<Asker>();
    asker->plan = &plan;
    auto* teleporter = world.createObject("teleporter").addComponent<Teleporter>();
    teleporter->arena = &arena;
    for (int i = 0; i < kBodies; ++i) {
        platform::GameObject& b = world.createObject("bot");
        b.setLayer(kBodyLayer);
        b.transform().setPosition(Vec3(arena.randomPoint(rng), 0));
        b.transform().setLocalScale(bodyScale(i));
        b.addComponent<platform::Rigidbody2D>();
        b.addComponent<platform::CircleCollider2D>();
        Bot* bot = b.addComponent<Bot>();
        bot->arena = &arena;
        bot->rng.state = bodySeed(i);
        bot->goal = arena.randomPoint(bot->rng);
        asker->bots.push_back(bot);
    }
    for (int i = 0; i < dots; ++i) {
        platform::GameObject& d = world.createObject("food");
        d.setLayer(kFoodLayer);
        d.transform().setPosition(Vec3(arena.randomPoint(rng), 0));
        d.transform().setLocalScale(rng.in(0.6f, 1.1f));
        d.addComponent<platform::CircleCollider2D>()->setTrigger(true);
        teleporter->dots.push_back(&d);
    }
    world.endBuild();
    for (int i = 0; i < kWarmSteps; ++i)
        world.runFixedStep();

    for (auto _ : state)
        world.runFixedStep();

    size_t begins = 0, stays = 0;
    for (Bot* b : asker->bots) {
        begins += size_t(b->begins);
        stays += size_t(b->stays);
    }
    report(state, plan, asker->seen, begins, stays);
}

// ---- the floor: Box2D's world and tree, used directly ----

using bench_floor::boxAround;
using Dot = bench_floor::Circle;

class TreeFloor {
  public:
    TreeFloor(int dots, const QueryPlan& plan) : arena_(dots), plan_(plan) {
        world_.SetAllowSleeping(false);
        Rng rng{kPlacementSeed};
        for (int i = 0; i < kBodies; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.fixedRotation = true;
            def.allowSleep = false;
            const Vec2 p = arena_.randomPoint(rng);
            def.position.Set(p.x, p.y);
            def.userData.pointer = uintptr_t(i);
            b2Body* b = world_.CreateBody(&def);
            b2CircleShape shape;
            shape.m_radius = 0.5f * bodyScale(i);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.density = 1;
            fixture.friction = 0;
            b->CreateFixture(&fixture);
            bodies_.push_back(b);
            radii_.push_back(shape.m_radius);
            rngs_.push_back(Rng{bodySeed(i)});
            goals_.push_back(arena_.randomPoint(rngs_.back()));
        }
        // The tree keeps pointers into dots_, which never grows after this.
        dots_.reserve(size_t(dots));
        for (int i = 0; i < dots; ++i) {
            const Vec2 p = arena_.randomPoint(rng);
            dots_.push_back({p.x, p.y, 0.5f * rng.in(0.6f, 1.1f)});
            const Dot& d = dots_.back();
            proxies_.push_back(tree_.CreateProxy(boxAround(d.x, d.y, d.r, d.r), &dots_.back()));
        }
        hits_.reserve(dots_.size() + kBodies);
        pairs_.reserve(256);
        previous_.reserve(256);
    }

    void step() {
        plan_.forStep(steps_++, [&](int body, bool prey) {
            const b2Vec2 p = bodies_[size_t(body)]->GetPosition();
            seen_ += prey ? queryBodies(boxAround(p.x, p.y, kPreyBox / 2, kPreyBox / 2))
                          : queryDots(boxAround(p.x, p.y, kFoodBox / 2, kFoodBox / 2));
        });
        for (int i = 0; i < kBodies; ++i) {
            b2Body* b = bodies_[size_t(i)];
            const Vec2 p{b->GetPosition().x, b->GetPosition().y};
            goals_[size_t(i)] = nextGoal(p, goals_[size_t(i)], arena_, rngs_[size_t(i)]);
            const Vec2 v = (goals_[size_t(i)] - p).normalized() * (kStepLength / kDt);
            b->SetLinearVelocity({v.x, v.y});
        }
        for (int i = 0; i < kTeleportsPerStep; ++i) {
            const size_t d = teleportRng_.next() % dots_.size();
            const Vec2 to = arena_.randomPoint(teleportRng_);
            dots_[d].x = to.x;
            dots_[d].y = to.y;
            // No displacement: the tree would stretch the box along a jump
            // to guess the next one, and a teleport is no motion.
            tree_.MoveProxy(proxies_[d], boxAround(to.x, to.y, dots_[d].r, dots_[d].r),
                            b2Vec2_zero);
        }
        world_.Step(kDt, 8, 3);
        gatherPairs();
        diffPairs();
    }
    size_t seen() const { return seen_; }
    size_t begins() const { return begins_; }
    size_t stays() const { return stays_; }

  private:
    size_t queryBodies(const b2AABB& box) {
        return bench_floor::bodiesIn(world_.GetContactManager().m_broadPhase, box);
    }
    size_t queryDots(const b2AABB& box) { return bench_floor::circlesIn(tree_, box, hits_); }

    // Every overlap of a body with a dot or another body where the step left
    // them; the bodies reach as far as Box2D's contacts do.
    void gatherPairs() {
        pairs_.clear();
        const b2BroadPhase& broadPhase = world_.GetContactManager().m_broadPhase;
        for (int i = 0; i < kBodies; ++i) {
            const float r = radii_[size_t(i)];
            bench_floor::addOverlaps(tree_, dots_, broadPhase, i, bodies_[size_t(i)]->GetPosition(),
                                     r, r + b2_linearSlop, pairs_);
        }
        std::sort(pairs_.begin(), pairs_.end());
    }

    // A pair also in the last step's list continues; any other begins. Both
    // bodies of a pair of bodies hear of it.
    void diffPairs() {
        auto last = previous_.begin();
        for (uint64_t key : pairs_) {
            while (last != previous_.end() && *last < key)
                ++last;
            const bool continues = last != previous_.end() && *last == key;
            const size_t heard = key & bench_floor::kBodyPairBit ? 2 : 1;
            (continues ? stays_ : begins_) += heard;
        }
        std::swap(pairs_, previous_);
    }

    Arena arena_;
    const QueryPlan& plan_;
    b2World world_{b2Vec2(0, 0)};
    std::vector<b2Body*> bodies_;
    std::vector<float> radii_;
    std::vector<Rng> rngs_;
    std::vector<Vec2> goals_;
    b2DynamicTree tree_;
    std::vector<Dot> dots_;
    std::vector<int32> proxies_;
    std::vector<const Dot*> hits_;
    std::vector<uint64_t> pairs_, previous_;
    Rng teleportRng_{kTeleportSeed};
    int64_t steps_ = 0;
    size_t seen_ = 0, begins_ = 0, stays_ = 0;
};

void BM_TreeFloor(benchmark::State& state) {
    const QueryPlan plan(state.range(1));
    TreeFloor floor(int(state.range(0)), plan);
    for (int i = 0; i < kWarmSteps; ++i)
        floor.step();
    for (auto _ : state)
        floor.step();
    report(state, plan, floor.seen(), floor.begins(), floor.stays());
}

}  // namespace

// dots: 500, 5,000, 50,000; queries per step: none, the game's 1.35, 60.
void stepArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"dots", "queries"})
        ->ArgsProduct({{500, 5000, 50000}, {0, 1, 60}})
        ->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_PhysicsLayer)->Apply(stepArgs);
BENCHMARK(BM_TreeFloor)->Apply(stepArgs);

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, {{"BM_PhysicsLayer", "BM_TreeFloor"}});
}
