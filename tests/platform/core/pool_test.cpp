// The object pool: take a shown instance by item name, give it back hidden,
// grow when no idle instance is left.
#include "platform/core/pool.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "tests/platform/core/probe.h"
#include "testkit/world_fixture.h"

namespace {

using namespace platform;
using spintest::CallLog;
using spintest::Probe;

// Each test starts with one item, "food_Die", that has three idle instances and has not been taken
// from yet.
class Pool : public spintest::WorldFixture {
  protected:
    CallLog calls;
    ObjectPool* pool = nullptr;
    GameObject* holder = nullptr;

    void SetUp() override {
        pool = &world.addService<ObjectPool>();
        holder = &world.createObject("Drops");
        GameObject& templ = world.createObject("DroppedDot");
        templ.setActive(false);  // templates wait hidden in the scene
        // Added after the template is hidden, so the probe is not created here and the log holds
        // no "dot.awake" before the first take.
        templ.addComponent<Probe>(calls, "dot");
        pool->registerItem(world, "food_Die", templ, holder, 3);
    }
};

TEST_F(Pool, TakeGivesAShownInstanceAndGiveHidesItForTheNextTake) {
    EXPECT_TRUE(pool->hasItem("food_Die"));
    EXPECT_EQ(pool->instanceCount("food_Die"), 3u);
    EXPECT_EQ(pool->idleCount("food_Die"), 3u);
    EXPECT_EQ(calls.count("dot.awake"), 0) << "idle instances are made hidden";

    GameObject* dot = pool->take("food_Die");
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->activeInHierarchy());
    EXPECT_EQ(dot->parent(), holder);
    EXPECT_EQ(calls.count("dot.awake"), 1);
    EXPECT_EQ(calls.count("dot.enable"), 1);
    EXPECT_EQ(pool->idleCount("food_Die"), 2u);

    pool->give(*dot);
    EXPECT_FALSE(dot->activeSelf());
    EXPECT_EQ(calls.count("dot.disable"), 1);
    EXPECT_EQ(pool->idleCount("food_Die"), 3u);
    // Two other instances are idle as well, so getting `dot` again shows that the latest one
    // returned goes out first.
    EXPECT_EQ(pool->take("food_Die"), dot) << "the instance given back is taken first";
    EXPECT_EQ(pool->instanceCount("food_Die"), 3u);
}

TEST_F(Pool, GrowsWhenNoIdleInstanceIsLeft) {
    std::set<GameObject*> taken;
    // Three takes use up the idle instances; the other seven have to make new ones.
    for (int i = 0; i < 10; ++i) {
        GameObject* o = pool->take("food_Die");
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->activeInHierarchy());
        EXPECT_EQ(o->name, "DroppedDot");
        // A set keeps one entry per pointer, so an instance handed out twice would leave fewer
        // than ten.
        taken.insert(o);
    }
    EXPECT_EQ(taken.size(), 10u) << "each take its own instance";
    EXPECT_EQ(pool->instanceCount("food_Die"), 10u);
    EXPECT_EQ(pool->idleCount("food_Die"), 0u);
}

TEST_F(Pool, AnInstanceGivenBackTwiceIsHandedOutOnce) {
    GameObject* dot = pool->take("food_Die");
    pool->give(*dot);
    pool->give(*dot);  // a drop that ends both by its timer and by being eaten
    EXPECT_EQ(pool->idleCount("food_Die"), 3u);
    std::set<GameObject*> taken;
    // Three idle instances and one newly made give four different pointers. Had the second `give`
    // listed `dot` again, two of these takes would return it and the set would hold fewer.
    for (int i = 0; i < 4; ++i)
        taken.insert(pool->take("food_Die"));
    EXPECT_EQ(taken.size(), 4u);
}

TEST_F(Pool, DestroyedInstancesAreNeverHandedOut) {
    GameObject* a = pool->take("food_Die");
    pool->give(*a);
    // The raw pointer must not be followed once the frame has freed the object; the handle can
    // still be asked.
    Ref<GameObject> aRef = a;
    // Given back last, `a` is next in line, and it exists until the end of the frame. The pool
    // therefore has to notice the pending destroy, not just a dead handle.
    world.destroy(*a);
    GameObject* b = pool->take("food_Die");
    EXPECT_NE(b, a) << "one being destroyed is skipped";
    runFrames(1);
    EXPECT_FALSE(aRef.alive());
    // Five takes go past the instances that are left, so both the idle list and growth are tried
    // after the destroy. Results are not compared with `a`, whose address may be in use again.
    for (int i = 0; i < 5; ++i) {
        GameObject* o = pool->take("food_Die");
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->activeInHierarchy());
    }
}

TEST_F(Pool, UnknownItemsAndForeignObjects) {
    std::vector<std::string> systemLog;
    log::setTap([&](const std::string& channel, log::Level, const std::string& line) {
        if (channel == "system") systemLog.push_back(line);
    });
    EXPECT_EQ(pool->take("nothing"), nullptr);
    EXPECT_EQ(pool->take("nothing"), nullptr);
    // The tap refers to the local `systemLog`, so it is removed before the test ends.
    log::setTap({});
    EXPECT_EQ(systemLog.size(), 1u) << "said once";

    GameObject& stranger = world.createObject("Stranger");
    pool->give(stranger);
    EXPECT_FALSE(stranger.activeSelf()) << "hidden, and not pooled";
    EXPECT_EQ(pool->idleCount("food_Die"), 3u);
}

TEST_F(Pool, ItemsGoWithTheSceneThatRegisteredThem) {
    // The builder is empty, so nothing registers the item again and a pool that kept it would show
    // up below.
    world.addScene("Next", [](World&) {});
    world.loadScene("Next");
    runFrames(1);
    EXPECT_FALSE(pool->hasItem("food_Die"));
    EXPECT_EQ(pool->take("food_Die"), nullptr);
}

}  // namespace
