// Once the world is warm, a fixed step with moving bodies, eaten and
// respawned dots, box queries and teleports allocates nothing. The counter
// sits on malloc rather than on operator new, so that a C library's
// allocations would be counted too.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/clone_map.h"
#include "platform/core/world.h"
#include "platform/store/key_value_store.h"
#include "tests/platform/physics/physics_fixture.h"
#include "tests/support/allocation_counter.h"

namespace spintest {
namespace {
using platform::Collider2D;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

constexpr int kBodyLayer = 8, kFoodLayer = 9;

uint32_t nextRandom(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}
float randomIn(uint32_t& state, float lo, float hi) {
    return lo + (hi - lo) * float(nextRandom(state) & 0xffff) / 65535.0f;
}

// A bot as the game has it: looks for prey and food in two squares, walks
// straight at a goal, eats the dots it touches (hide, show, move elsewhere
// clear of bodies).
class Bot final : public platform::Behaviour<Bot> {
  public:
    uint32_t seed = 1;
    Vec2 goal;
    int eaten = 0;

    void fixedUpdate() override {
        auto& physics = platform::physicsOf(world());
        Vec2 p = transform().position().xy();
        size_t prey = physics.overlapBox(p, {10, 10}, platform::layerBit(kBodyLayer)).size();
        size_t food = physics.overlapBox(p, {56, 56}, platform::layerBit(kFoodLayer)).size();
        if (distance(p, goal) < 0.5f || (prey + food) % 97 == 0)
            goal = {randomIn(seed, -27, 27), randomIn(seed, -28, 28)};
        Vec2 step = (goal - p).normalized() * 0.05f;
        transform().setPosition(Vec3(p + step, 0));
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
            at = {randomIn(seed, -27, 27), randomIn(seed, -28, 28)};
            if (!physics.overlapBoxFirst(at, {3, 3}, platform::layerBit(kBodyLayer))) break;
        }
        dot.transform().setLocalPosition(Vec3(at, 0));
        dot.transform().setLocalScale(randomIn(seed, 0.6f, 1.1f));
    }
};

// Teleports a few dots every step, whatever the bots do.
class Shuffler final : public platform::Behaviour<Shuffler> {
  public:
    std::vector<GameObject*> dots;
    uint32_t seed = 99;
    void fixedUpdate() override {
        for (int i = 0; i < 5; ++i) {
            GameObject* d = dots[nextRandom(seed) % dots.size()];
            d->transform().setLocalPosition({randomIn(seed, -27, 27), randomIn(seed, -28, 28), 0});
        }
    }
};

using NoAllocationTest = PhysicsFixture;

TEST_F(NoAllocationTest, AWarmFixedStepAllocatesNothing) {
    uint32_t seed = 5;
    world.beginBuild();
    GameObject& shuffler = world.createObject("shuffler");
    auto* shuffle = shuffler.addComponent<Shuffler>();
    std::vector<Bot*> bots;
    for (int i = 0; i < 30; ++i) {
        GameObject& b = world.createObject("bot");
        b.tag = "Enemy";
        b.setLayer(kBodyLayer);
        b.transform().setPosition({randomIn(seed, -27, 27), randomIn(seed, -28, 28), 0});
        b.transform().setLocalScale(randomIn(seed, 1, 3));
        b.addComponent<platform::Rigidbody2D>();
        b.addComponent<platform::CircleCollider2D>();
        bots.push_back(b.addComponent<Bot>());
        bots.back()->seed = 1000 + i;
    }
    for (int i = 0; i < 500; ++i) {
        GameObject& d = world.createObject("food");
        d.tag = "food";
        d.setLayer(kFoodLayer);
        d.transform().setPosition({randomIn(seed, -27, 27), randomIn(seed, -28, 28), 0});
        d.transform().setLocalScale(randomIn(seed, 0.6f, 1.1f));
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

// What a match asks of the store (the coins on every coin taken, the
// player's name for every body made) allocates nothing once the keys exist,
// in memory and on file: reads come from the store's own copy of the
// values, and a set of a key it holds reuses that entry and SQLite's kept
// statements. The keys are long enough to defeat the short-string buffer.
TEST(StoreAllocations, ReadsAndSetsOfHeldKeysAllocateNothing) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) /
                         ("spin-no-allocation-store-" + std::to_string(getpid()));
    fs::remove_all(dir);
    for (const bool onFile : {false, true}) {
        SCOPED_TRACE(onFile ? "on file" : "in memory");
        auto store = onFile ? std::make_unique<platform::KeyValueStore>(dir.string())
                            : std::make_unique<platform::KeyValueStore>(
                                  platform::KeyValueStore::InMemory{});
        ASSERT_EQ(store->persistent(), onFile);
        const std::string coins = "STORECOINS-of-the-long-kind";
        const std::string name = "myName-of-the-long-kind";
        store->setInt(coins, 0);
        store->setString(name, "a name longer than a short string");
        store->setFloat("VideoCoins", 1);
        for (int i = 3; i >= 0; --i)  // SQLite's caches at size
            store->setInt(coins, i);

        int sum = 0;
        const int64_t allocations = allocationsDuring([&] {
            for (int i = 0; i < 200; ++i) {
                store->setInt(coins, store->getInt(coins) + 25);
                sum += int(store->peekString(name).size()) + int(store->hasKey(name));
                sum += int(store->getFloat("VideoCoins"));
                store->setString(name, i % 2 ? "a name longer than a short string" : "shorter");
            }
        });
        EXPECT_EQ(store->getInt(coins), 200 * 25);
        EXPECT_EQ(store->getString(name), "a name longer than a short string");
        EXPECT_GT(sum, 0);
        if (allocationsSupported()) {
            EXPECT_EQ(allocations, 0);
        }
    }
    if (allocationsSupported()) {
        platform::KeyValueStore reopened(dir.string());
        EXPECT_EQ(reopened.getInt("STORECOINS-of-the-long-kind"), 200 * 25) << "the sets reached the file";
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace spintest
