// A loaded scene has the room for what its play does in bursts: a timer
// and a cancel for every object, and every object destroyed at once (a
// merge, a body eaten with its labels and its trail), none of which may
// take memory in the middle of a fixed step.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "testkit/allocation_counter.h"
#include "testkit/world_fixture.h"

namespace {

class Waiter final : public platform::Behaviour<Waiter> {
  public:
    void wait() {
        cancelInvoke("later");
        invoke("later", 30.0, [this] { ++calls; });
    }
    int calls = 0;
};

class CoreAllocations : public spintest::WorldFixture {};

TEST_F(CoreAllocations, TimersCancelsAndDestroysOfTheWholeSceneAtOnceAllocateNothing) {
    if (!spintest::allocationsSupported()) GTEST_SKIP() << "allocations are not counted here";
    // More objects than any list holds room for by default, each with a
    // child that goes with it.
    constexpr int kObjects = 600;
    std::vector<Waiter*> waiters;
    addAndLoadScene("Crowd", [&](platform::World& w) {
        for (int i = 0; i < kObjects; ++i) {
            platform::GameObject& o = w.createObject("body");
            waiters.push_back(o.addComponent<Waiter>());
            w.createObject("label", &o);
        }
    });
    runFrames(1);

    const int64_t allocations = spintest::allocationsDuring([&] {
        for (Waiter* waiter : waiters)
            waiter->wait();
        for (Waiter* waiter : waiters)
            waiter->wait();  // a cancel of a pending timer, and a new one
        for (Waiter* waiter : waiters)
            world.destroy(waiter->gameObject());
        runFixedSteps(1);
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(world.objectCount(), 0u);
}

}  // namespace
