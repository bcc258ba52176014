// Once the world is warm, a fixed step with moving bodies, eaten and
// respawned dots, box queries and teleports allocates nothing: the arena
// the physics benchmark measures, with bots that eat. The counter sits on
// malloc rather than on operator new, so that a C library's allocations
// would be counted too.
#include <gtest/gtest.h>

#include "platform/core/clone_map.h"
#include "platform/core/world.h"
#include "testkit/allocation_counter.h"
#include "testkit/rng.h"
#include "testkit/walking_arena.h"
#include "tests/platform/physics/physics_fixture.h"

namespace spintest {
namespace {
using platform::Collider2D;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;
using namespace walking_arena;

// A bot as the game has it: looks for prey and food in two squares, walks
// straight at a goal, eats the dots it touches (hide, show, move elsewhere
// clear of bodies).
class Bot final : public platform::Behaviour<Bot> {
  public:
    const Arena* arena = nullptr;
    Rng rng{1};
    Vec2 goal;
    int eaten = 0;

    void fixedUpdate() override {
        auto& physics = platform::physicsOf(world());
        Vec2 p = transform().position().xy();
        size_t prey =
            physics.overlapBox(p, {kPreyBox, kPreyBox}, platform::layerBit(kBodyLayer)).size();
        size_t food =
            physics.overlapBox(p, {kFoodBox, kFoodBox}, platform::layerBit(kFoodLayer)).size();
        // What the boxes held steers the bot too, so that their answers count.
        if ((prey + food) % 97 == 0) goal = arena->randomPoint(rng);
        goal = nextGoal(p, goal, *arena, rng);
        transform().setPosition(Vec3(p + (goal - p).normalized() * kStepLength, 0));
    }
    void onTriggerEnter2D(Collider2D& other) override { eat(other); }
    void onTriggerStay2D(Collider2D& other) override { eat(other); }

  private:
    void eat(Collider2D& other) {
        GameObject& dot = other.gameObject();
        ++eaten;
        dot.setActive(false);
        dot.setActive(true);
        auto& physics = platform::physicsOf(world());
        Vec2 at;
        for (int tries = 0; tries < 20; ++tries) {
            at = arena->randomPoint(rng);
            if (!physics.overlapBoxFirst(at, {3, 3}, platform::layerBit(kBodyLayer))) break;
        }
        dot.transform().setLocalPosition(Vec3(at, 0));
        dot.transform().setLocalScale(rng.in(0.6f, 1.1f));
    }
};

// Teleports a few dots every step, whatever the bots do.
class Shuffler final : public platform::Behaviour<Shuffler> {
  public:
    const Arena* arena = nullptr;
    std::vector<GameObject*> dots;
    Rng rng{kTeleportSeed};
    void fixedUpdate() override {
        for (int i = 0; i < kTeleportsPerStep; ++i) {
            GameObject* d = dots[rng.next() % dots.size()];
            d->transform().setLocalPosition(Vec3(arena->randomPoint(rng), 0));
        }
    }
};

using NoAllocationTest = PhysicsFixture;

TEST_F(NoAllocationTest, AWarmFixedStepAllocatesNothing) {
    const Arena arena;
    Rng rng{kPlacementSeed};
    world.beginBuild();
    GameObject& shuffler = world.createObject("shuffler");
    auto* shuffle = shuffler.addComponent<Shuffler>();
    shuffle->arena = &arena;
    std::vector<Bot*> bots;
    for (int i = 0; i < kBodies; ++i) {
        GameObject& b = world.createObject("bot");
        b.tag = "Enemy";
        b.setLayer(kBodyLayer);
        b.transform().setPosition(Vec3(arena.randomPoint(rng), 0));
        b.transform().setLocalScale(bodyScale(i));
        b.addComponent<platform::Rigidbody2D>();
        b.addComponent<platform::CircleCollider2D>();
        Bot* bot = b.addComponent<Bot>();
        bot->arena = &arena;
        bot->rng.state = bodySeed(i);
        bot->goal = arena.randomPoint(bot->rng);
        bots.push_back(bot);
    }
    for (int i = 0; i < kDotsOfAMatch; ++i) {
        GameObject& d = world.createObject("food");
        d.tag = "food";
        d.setLayer(kFoodLayer);
        d.transform().setPosition(Vec3(arena.randomPoint(rng), 0));
        d.transform().setLocalScale(rng.in(0.6f, 1.1f));
        d.addComponent<platform::CircleCollider2D>()->setTrigger(true);
        shuffle->dots.push_back(&d);
    }
    world.endBuild();

    for (int i = 0; i < 500; ++i)
        world.runFixedStep();
    int eatenBefore = 0;
    for (Bot* b : bots)
        eatenBefore += b->eaten;

    const int64_t allocations = allocationsDuring([&] {
        for (int i = 0; i < 500; ++i)
            world.runFixedStep();
    });

    int eatenDuring = -eatenBefore;
    for (Bot* b : bots)
        eatenDuring += b->eaten;
    EXPECT_GT(eatenDuring, 50) << "the steps measured did eat and respawn dots";
    // AddressSanitizer brings its own malloc; the count is left to the plain builds.
    if (!allocationsSupported())
        GTEST_SKIP() << "the scene ran; counting needs glibc's malloc without a sanitizer";
    EXPECT_EQ(allocations, 0);
}

// A part of a body that points at another part of it, as the game's labels
// and markers do: a clone must point at its own part.
class PointsAtPart final : public platform::Behaviour<PointsAtPart> {
  public:
    platform::Ref<GameObject> part;
    void remapRefs(const platform::CloneMap& map) override { map.remap(part); }
};

// A split clones the player's body (a moving collider, children that carry
// components of their own) and a merge destroys the clone at the end of the
// frame. Once bodies have come and gone, neither allocates: the objects,
// their components and their lists reuse the memory of the ones before,
// and the world keeps the lists a clone and a destroy need. The warm-up is
// long enough for the physics to have closed up the slots of the colliders
// it was given and dropped once (it does so after a few hundred).
using CloneAllocationTest = PhysicsFixture;

TEST_F(CloneAllocationTest, ACloneAndItsDestroyAllocateNothingOnceWarm) {
    world.beginBuild();
    GameObject& original = world.createObject("player1");
    original.tag = "Player";
    original.setLayer(kBodyLayer);
    original.addComponent<platform::Rigidbody2D>();
    original.addComponent<platform::CircleCollider2D>()->setRadius(0.7f);
    original.addComponent<Driver>()->velocity = {1, 0};
    auto* pointer = original.addComponent<PointsAtPart>();
    for (const char* part : {"Spinner", "NameLabel", "MassLabel"}) {
        GameObject& child = world.createObject(part, &original);
        child.addComponent<PointsAtPart>();
        world.createObject("Glow", &child).addComponent<PointsAtPart>();
    }
    pointer->part = original.child(1);
    world.endBuild();

    auto splitAndMerge = [&](int times) {
        for (int i = 0; i < times; ++i) {
            GameObject& copy =
                world.instantiate(original, {float(i % 5), 2, 0}, {}, nullptr);
            world.runFixedStep();
            world.destroy(copy);
            world.runFrame(platform::Time::kFixedDeltaTime);
        }
    };
    splitAndMerge(400);
    const size_t objectsBefore = world.objectCount();

    const int64_t allocations = allocationsDuring([&] { splitAndMerge(400); });
    EXPECT_EQ(world.objectCount(), objectsBefore);
    GameObject& copy = world.instantiate(original, {1, 1, 0}, {}, nullptr);
    ASSERT_EQ(copy.childCount(), 3u);
    EXPECT_EQ(copy.getComponent<PointsAtPart>()->part.get(), copy.child(1))
        << "the copy points at its own part";
    EXPECT_EQ(copy.child(2)->child(0)->name, "Glow");
    if (!allocationsSupported())
        GTEST_SKIP() << "the clones ran; counting needs glibc's malloc without a sanitizer";
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace spintest
