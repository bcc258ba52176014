// One fixed step of a match-sized arena: 30 bodies walking straight at their
// goals, N trigger dots, 30 small (10 x 10, prey) and 30 large (56 x 56,
// food) box queries and 5 teleported dots per step. The arena is 55 x 56
// units at 500 dots and grows with N to keep the density. Each program also
// runs without the queries, to tell the step from the queries.
//
//   BM_PhysicsLayer          the game's way: a World, components, our layer
//   BM_RawBox2DDotBodies     the same world on raw Box2D, one static sensor
//                            body per dot
//   BM_RawBox2DSharedBodies  raw Box2D, dots as sensor fixtures shared 64
//                            to a static body (a teleport re-creates the
//                            fixture, the only way to move one)
//
// The raw programs do what a direct Box2D user must for the same answers:
// drive the bodies by velocity, exact circle-box tests and mask filtering on
// the query results, and a walk of the contact list for continuing overlaps.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/physics_world2d.h"

namespace {
using platform::Vec2;
using platform::Vec3;

constexpr int kBodies = 30;
constexpr int kTeleportsPerStep = 5;
constexpr int kBodyLayer = 8, kFoodLayer = 9;
constexpr float kStepLength = 0.05f;  // a bot's travel per step
constexpr float kDt = 0.02f;
constexpr int kWarmSteps = 200;

struct Rng {
    uint32_t state;
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    float in(float lo, float hi) { return lo + (hi - lo) * float(next() & 0xffff) / 65535.0f; }
};

struct Arena {
    Vec2 half;
    explicit Arena(int dots) {
        float grow = std::sqrt(dots / 500.0f);
        half = {55 * grow / 2, 56 * grow / 2};
    }
    Vec2 randomPoint(Rng& rng) const { return {rng.in(-half.x, half.x), rng.in(-half.y, half.y)}; }
};

Vec2 nextGoal(Vec2 at, Vec2 goal, const Arena& arena, Rng& rng) {
    return distance(at, goal) < 0.5f ? arena.randomPoint(rng) : goal;
}

// ---- the layer ----

class Bot : public platform::Behaviour<Bot> {
  public:
    const Arena* arena = nullptr;
    bool queries = true;
    Rng rng{1};
    Vec2 goal;
    size_t seen = 0;
    int events = 0;

    void fixedUpdate() override {
        auto& physics = platform::physicsOf(world());
        Vec2 p = transform().position().xy();
        if (queries) {
            seen += physics.overlapBox(p, {10, 10}, platform::layerBit(kBodyLayer)).size();
            seen += physics.overlapBox(p, {56, 56}, platform::layerBit(kFoodLayer)).size();
        }
        goal = nextGoal(p, goal, *arena, rng);
        transform().setPosition(Vec3(p + (goal - p).normalized() * kStepLength, 0));
    }
    void onTriggerEnter2D(platform::Collider2D&) override { ++events; }
    void onTriggerStay2D(platform::Collider2D&) override { ++events; }
    void onCollisionEnter2D(platform::Collider2D&) override { ++events; }
    void onCollisionStay2D(platform::Collider2D&) override { ++events; }
};

class Teleporter : public platform::Behaviour<Teleporter> {
  public:
    const Arena* arena = nullptr;
    std::vector<platform::GameObject*> dots;
    Rng rng{99};
    void fixedUpdate() override {
        for (int i = 0; i < kTeleportsPerStep; ++i)
            dots[rng.next() % dots.size()]->transform().setLocalPosition(
                Vec3(arena->randomPoint(rng), 0));
    }
};

void BM_PhysicsLayer(benchmark::State& state) {
    const int dots = int(state.range(0));
    Arena arena(dots);
    Rng rng{5};
    platform::World world;
    world.beginBuild();
    auto* teleporter = world.createObject("teleporter").addComponent<Teleporter>();
    teleporter->arena = &arena;
    std::vector<Bot*> bots;
    for (int i = 0; i < kBodies; ++i) {
        platform::GameObject& b = world.createObject("bot");
        b.setLayer(kBodyLayer);
        b.transform().setPosition(Vec3(arena.randomPoint(rng), 0));
        b.transform().setLocalScale(1 + 2 * float(i % 3) / 2);
        b.addComponent<platform::Rigidbody2D>();
        b.addComponent<platform::CircleCollider2D>();
        Bot* bot = b.addComponent<Bot>();
        bot->arena = &arena;
        bot->queries = state.range(1) != 0;
        bot->rng.state = 1000 + i;
        bot->goal = arena.randomPoint(bot->rng);
        bots.push_back(bot);
    }
    for (int i = 0; i < dots; ++i) {
        platform::GameObject& d = world.createObject("food");
        d.setLayer(kFoodLayer);
        d.transform().setPosition(Vec3(arena.randomPoint(rng), 0));
        d.transform().setLocalScale(rng.in(0.6f, 1.1f));
        d.addComponent<platform::CircleCollider2D>()->isTrigger = true;
        teleporter->dots.push_back(&d);
    }
    world.endBuild();
    for (int i = 0; i < kWarmSteps; ++i)
        world.runFixedStep();

    for (auto _ : state)
        world.runFixedStep();

    size_t seen = 0;
    int events = 0;
    for (Bot* b : bots) {
        seen += b->seen;
        events += b->events;
    }
    const double steps = double(state.iterations() + kWarmSteps);
    if (state.range(1)) state.counters["hits/query"] = double(seen) / (steps * kBodies * 2);
    state.counters["events/step"] = events / steps;
}

// ---- raw Box2D ----

struct RawListener : b2ContactListener {
    int begins = 0;
    void BeginContact(b2Contact*) override { ++begins; }
};

struct RawQuery : b2QueryCallback {
    b2AABB box;
    uint16 mask = 0;
    std::vector<b2Fixture*>* out = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        if (!(f->GetFilterData().categoryBits & mask)) return true;
        const auto* c = static_cast<const b2CircleShape*>(f->GetShape());
        const b2Vec2 p = b2Mul(f->GetBody()->GetTransform(), c->m_p);
        const float dx = p.x - std::clamp(p.x, box.lowerBound.x, box.upperBound.x);
        const float dy = p.y - std::clamp(p.y, box.lowerBound.y, box.upperBound.y);
        if (dx * dx + dy * dy <= c->m_radius * c->m_radius) out->push_back(f);
        return true;
    }
};

class RawWorld {
  public:
    RawWorld(int dots, int dotsPerBody, bool queries)
        : arena_(dots), dotsPerBody_(dotsPerBody), queries_(queries) {
        world_.SetAllowSleeping(false);
        world_.SetContactListener(&listener_);
        Rng rng{5};
        // Box2D's categories are 16 bits: layer 8 and 9 map to bits 0 and 1.
        for (int i = 0; i < kBodies; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.fixedRotation = true;
            def.allowSleep = false;
            Vec2 p = arena_.randomPoint(rng);
            def.position.Set(p.x, p.y);
            b2Body* b = world_.CreateBody(&def);
            b2CircleShape shape;
            shape.m_radius = 0.5f * (1 + 2 * float(i % 3) / 2);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.density = 1;
            fixture.friction = 0;
            fixture.filter.categoryBits = 1;
            b->CreateFixture(&fixture);
            bodies_.push_back(b);
            rngs_.push_back(Rng{uint32_t(1000 + i)});
            goals_.push_back(arena_.randomPoint(rngs_.back()));
        }
        for (int i = 0; i < dots; ++i) {
            Vec2 p = arena_.randomPoint(rng);
            dots_.push_back(makeDot(i, p, 0.5f * rng.in(0.6f, 1.1f)));
        }
        results_.reserve(dots + kBodies);
    }

    void step() {
        for (int i = 0; i < kBodies; ++i) {
            b2Body* b = bodies_[i];
            Vec2 p{b->GetPosition().x, b->GetPosition().y};
            if (queries_) {
                query(p, 5, 1);
                query(p, 28, 2);
            }
            goals_[i] = nextGoal(p, goals_[i], arena_, rngs_[i]);
            Vec2 v = (goals_[i] - p).normalized() * (kStepLength / kDt);
            b->SetLinearVelocity({v.x, v.y});
        }
        for (int i = 0; i < kTeleportsPerStep; ++i) {
            int d = int(teleportRng_.next() % dots_.size());
            teleport(d, arena_.randomPoint(teleportRng_));
        }
        world_.Step(kDt, 8, 3);
        for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext())
            if (c->IsTouching()) ++touching_;
    }
    size_t hits() const { return hits_; }
    size_t events() const { return size_t(listener_.begins) + touching_; }

  private:
    b2Fixture* makeDot(int index, Vec2 at, float radius) {
        b2CircleShape shape;
        shape.m_radius = radius;
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.isSensor = true;
        fixture.filter.categoryBits = 2;
        fixture.userData.pointer = uintptr_t(index);
        if (dotsPerBody_ == 1) {
            b2BodyDef def;
            def.position.Set(at.x, at.y);
            return world_.CreateBody(&def)->CreateFixture(&fixture);
        }
        size_t group = size_t(index / dotsPerBody_);
        if (group >= shared_.size()) {
            b2BodyDef def;
            shared_.push_back(world_.CreateBody(&def));
        }
        shape.m_p.Set(at.x, at.y);
        return shared_[group]->CreateFixture(&fixture);
    }

    void teleport(int index, Vec2 at) {
        b2Fixture* f = dots_[index];
        if (dotsPerBody_ == 1) {
            f->GetBody()->SetTransform({at.x, at.y}, 0);
            return;
        }
        const float radius = f->GetShape()->m_radius;
        f->GetBody()->DestroyFixture(f);
        dots_[index] = makeDot(index, at, radius);
    }

    void query(Vec2 centre, float half, uint16 mask) {
        results_.clear();
        RawQuery q;
        q.box.lowerBound.Set(centre.x - half, centre.y - half);
        q.box.upperBound.Set(centre.x + half, centre.y + half);
        q.mask = mask;
        q.out = &results_;
        world_.QueryAABB(&q, q.box);
        hits_ += results_.size();
    }

    Arena arena_;
    int dotsPerBody_;
    bool queries_;
    b2World world_{b2Vec2(0, 0)};
    RawListener listener_;
    std::vector<b2Body*> bodies_;
    std::vector<Rng> rngs_;
    std::vector<Vec2> goals_;
    std::vector<b2Fixture*> dots_;
    std::vector<b2Body*> shared_;
    std::vector<b2Fixture*> results_;
    Rng teleportRng_{99};
    size_t hits_ = 0, touching_ = 0;
};

void runRaw(benchmark::State& state, int dotsPerBody) {
    RawWorld raw(int(state.range(0)), dotsPerBody, state.range(1) != 0);
    for (int i = 0; i < kWarmSteps; ++i)
        raw.step();
    for (auto _ : state)
        raw.step();
    const double steps = double(state.iterations() + kWarmSteps);
    if (state.range(1)) state.counters["hits/query"] = double(raw.hits()) / (steps * kBodies * 2);
    state.counters["events/step"] = double(raw.events()) / steps;
}

void BM_RawBox2DDotBodies(benchmark::State& state) {
    runRaw(state, 1);
}
void BM_RawBox2DSharedBodies(benchmark::State& state) {
    runRaw(state, 64);
}

}  // namespace

// dots: 500, 5,000, 50,000; queries: 1 with the 60 box queries, 0 without.
void stepArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"dots", "queries"})
        ->ArgsProduct({{500, 5000, 50000}, {1, 0}})
        ->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_PhysicsLayer)->Apply(stepArgs);
BENCHMARK(BM_RawBox2DDotBodies)->Apply(stepArgs);
BENCHMARK(BM_RawBox2DSharedBodies)->Apply(stepArgs);

BENCHMARK_MAIN();
