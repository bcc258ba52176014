// Named timers and waiting routines, in scaled time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "tests/platform/core/probe.h"
#include "testkit/world_fixture.h"

namespace {

using namespace platform;
using spintest::CallLog;
using spintest::Script;
using ::testing::ElementsAre;

// Frames of 1/8 s: an exact binary fraction, so due times land on frames.
constexpr double kFrame = 0.125;

// Each test drives the world in whole frames of kFrame and compares what the timers wrote into the
// log. The owner belongs to the world, so the pointer is valid only while its object lives.
class Timers : public spintest::WorldFixture {
  protected:
    CallLog calls;
    Script* owner = nullptr;

    void SetUp() override { owner = world.createObject("Owner").addComponent<Script>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.runFrame(kFrame);
    }
    std::function<void()> note(const std::string& what) {
        return [this, what] { calls.add(what + "@" + std::to_string(world.time().time)); };
    }
};

TEST_F(Timers, AOnceTimerFiresOnceAfterItsDelay) {
    owner->invoke("respawn", 1.0, note("respawn"));
    EXPECT_TRUE(owner->isInvoking("respawn"));
    // 7 frames make 0.875 s, just short of the delay; the eighth reaches 1.0 s exactly.
    frames(7);
    EXPECT_TRUE(calls.lines.empty());
    frames(1);
    EXPECT_THAT(calls.lines, ElementsAre("respawn@1.000000"));
    EXPECT_FALSE(owner->isInvoking("respawn"));
    frames(20);
    EXPECT_EQ(calls.lines.size(), 1u);
}

struct ScaleCase {
    float timeScale;
    int framesUntilDue;  // frames of 1/8 s until a 0.5 s timer fires
};

// Takes over the Timers fixture and adds the parameter, so that one body runs at each scale.
class TimersAtScale : public Timers, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimersAtScale, RunInScaledTime) {
    world.setTimeScale(GetParam().timeScale);
    bool fired = false;
    owner->invoke("t", 0.5, [&] { fired = true; });
    // A frame adds 0.125 s times the scale, and the timer is due at 0.5 s: 4 frames at scale 1, 8
    // at 0.5 (0.0625 s each), 2 at 2 (0.25 s each). Stopping one frame short shows that it does
    // not fire early.
    frames(GetParam().framesUntilDue - 1);
    EXPECT_FALSE(fired);
    frames(1);
    EXPECT_TRUE(fired);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimersAtScale,
                         ::testing::Values(ScaleCase{1, 4}, ScaleCase{0.5f, 8}, ScaleCase{2, 2}));

TEST_F(Timers, TimeScaleZeroHoldsEveryTimerUntilTimeRunsAgain) {
    owner->invoke("once", 0.5, note("once"));
    owner->invokeRepeating("tick", 0.25, 0.25, note("tick"));
    // Lets 0.125 s pass first, so that the hold is tested with both timers part of the way through
    // their delay.
    frames(1);
    world.setTimeScale(0);
    frames(100);
    EXPECT_TRUE(calls.lines.empty());
    EXPECT_EQ(world.time().time, kFrame) << "scaled time stood still";
    world.setTimeScale(1);
    frames(3);
    // After three more frames the time is 0.5 s. There "once" and the second tick are due
    // together, and "once" goes first because it was set before the repeat was queued again.
    EXPECT_THAT(calls.lines, ElementsAre("tick@0.250000", "once@0.500000", "tick@0.500000"));
}

TEST_F(Timers, ARepeatingTimerFiresEveryIntervalAfterItsDelay) {
    owner->invokeRepeating("refresh", 1.0, 0.5, note("refresh"));
    frames(24);  // 3 s
    // The first call comes after the delay and the others 0.5 s apart. The one due at exactly 3 s,
    // the end of the last frame, is included.
    EXPECT_THAT(calls.lines, ElementsAre("refresh@1.000000", "refresh@1.500000", "refresh@2.000000",
                                         "refresh@2.500000", "refresh@3.000000"));
}

TEST_F(Timers, CancelByNameEndsEveryTimerOfThatNameOnThatComponentOnly) {
    Script* other = world.createObject("Other").addComponent<Script>();
    owner->invoke("a", 0.25, note("a1"));
    owner->invokeRepeating("a", 0.25, 0.25, note("a2"));
    owner->invoke("b", 0.25, note("b"));
    // The same name on another component, which the cancel on the owner must leave alone.
    other->invoke("a", 0.25, note("other a"));
    owner->cancelInvoke("a");
    EXPECT_FALSE(owner->isInvoking("a"));
    EXPECT_TRUE(owner->isInvoking("b"));
    // Set again after the cancel, under the same name: only the new one runs.
    owner->invoke("a", 0.25, note("a3"));
    EXPECT_TRUE(owner->isInvoking("a"));
    frames(4);
    // All three are due at 0.25 s and run in order of setting, so a3 comes last: setting it again
    // does not give it the place of the cancelled a1.
    EXPECT_THAT(calls.lines, ElementsAre("b@0.250000", "other a@0.250000", "a3@0.250000"));

    // A repeating timer can cancel itself from its own call.
    int ticks = 0;
    // The cancel comes while the timer's own call is running, so the repeat must not be queued
    // again afterwards. Ten frames would otherwise give far more than 3 ticks.
    owner->invokeRepeating("self", 0, 0.125, [&] {
        if (++ticks == 3) owner->cancelInvoke("self");
    });
    frames(10);
    EXPECT_EQ(ticks, 3);

    const size_t before = calls.lines.size();
    owner->invoke("x", 1, note("x"));
    owner->invokeRepeating("y", 1, 1, note("y"));
    owner->cancelAllInvokes();
    // 1.25 s, past the 1 s at which both x and y would have fired.
    frames(10);
    EXPECT_EQ(calls.lines.size(), before);
}

// Hiding an object leaves its timers running, unlike its routines, which end (see the routine
// tests below); only a destroy takes the timers along.
TEST_F(Timers, TimersEndWithTheirObjectButGoOnWhileItIsHidden) {
    GameObject& bot = world.createObject("Bot");
    Script* botScript = bot.addComponent<Script>();
    botScript->invoke("respawn", 0.5, note("respawn"));
    bot.setActive(false);  // an eaten bot is hidden and comes back later
    frames(4);
    EXPECT_THAT(calls.lines, ElementsAre("respawn@0.500000"));

    // Set while the bot is still hidden, which is allowed; the destroy on the next line is what
    // stops it.
    botScript->invoke("respawn", 0.5, note("after destroy"));
    world.destroy(bot);
    frames(8);
    EXPECT_EQ(calls.lines.size(), 1u);
    EXPECT_EQ(world.timers().size(), 0u) << "nothing left behind";
}

TEST_F(Timers, DueTimersRunEarliestFirstAndInOrderOfSettingWhenDueTogether) {
    owner->invoke("late", 0.25, note("late"));
    owner->invoke("first", 0.125, note("first"));
    owner->invoke("second", 0.125, note("second"));
    frames(2);  // one frame covers the first two, the next the late one
    EXPECT_THAT(calls.lines, ElementsAre("first@0.125000", "second@0.125000", "late@0.250000"));
    calls.clear();

    // Several due in one long frame still run earliest first.
    owner->invoke("c", 0.2, note("c"));
    owner->invoke("a", 0.05, note("a"));
    owner->invoke("b", 0.1, note("b"));
    // One frame of 0.25 s covers all three delays, set in the order c, a, b. Only the first letter
    // of each line is compared, so the time logged by the calls is left open.
    world.runFrame(0.25);
    ASSERT_EQ(calls.lines.size(), 3u);
    EXPECT_EQ(calls.lines[0][0], 'a');
    EXPECT_EQ(calls.lines[1][0], 'b');
    EXPECT_EQ(calls.lines[2][0], 'c');
}

// A crowd of cancelled timers is swept out when the queue runs out of room;
// the timers still waiting keep their own calls and their order, and the
// places freed carry new timers' calls, not old ones.
TEST_F(Timers, SweepingOutCancelledTimersKeepsTheRestWithTheirCallsInOrder) {
    std::vector<Script*> owners;
    for (int i = 0; i < 300; ++i)
        owners.push_back(world.createObject("O" + std::to_string(i)).addComponent<Script>());
    for (int i = 0; i < 300; ++i) {
        // Delays run from 0.994 s (i % 7 is 6) to 1.0 s (i % 7 is 0), so the order of firing
        // differs from the order of setting. Two of every three are cancelled, which leaves the
        // 100 whose i divides by 3.
        owners[size_t(i)]->invoke("t", 1.0 - 0.001 * (i % 7), note("old" + std::to_string(i)));
        if (i % 3 != 0) owners[size_t(i)]->cancelInvoke("t");
    }
    for (int i = 0; i < 300; ++i)
        owners[size_t(i)]->invoke("u", 0.5, note("new" + std::to_string(i)));
    owner->invokeRepeating("tick", 0.5, 0.5, note("tick"));
    frames(4);
    ASSERT_EQ(calls.lines.size(), 301u);
    for (size_t i = 0; i < 300; ++i)
        EXPECT_EQ(calls.lines[i], "new" + std::to_string(i) + "@0.500000");
    EXPECT_EQ(calls.lines[300], "tick@0.500000");
    calls.clear();
    frames(4);
    // The survivors, earliest first and in order of setting when due
    // together; the repeat's second call in its place after them.
    std::vector<std::string> expected;
    // Rebuilds that order: the largest remainder has the shortest delay, so it comes first, and
    // within a remainder i rises as the timers were set. For d = 6 this gives old6, old27, old48
    // and so on.
    for (int d = 6; d >= 0; --d)
        for (int i = d; i < 300; i += 7)
            if (i % 3 == 0) expected.push_back("old" + std::to_string(i));
    ASSERT_EQ(calls.lines.size(), expected.size() + 1);
    // Cut at the '@', since what matters is which timer's call ran and in which place.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(calls.lines[i].substr(0, calls.lines[i].find('@')), expected[i]);
    EXPECT_EQ(calls.lines.back(), "tick@1.000000");
}

// Without this rule a timer that sets itself again with no delay would keep a frame from ever
// ending.
TEST_F(Timers, ATimerSetByATimerCallWaitsForTheNextFrameEvenWithNoDelay) {
    owner->invoke("outer", 0.125, [&] {
        calls.add("outer");
        owner->invoke("inner", 0, [&] { calls.add("inner"); });
    });
    frames(1);
    EXPECT_THAT(calls.lines, ElementsAre("outer"));
    frames(1);
    EXPECT_THAT(calls.lines, ElementsAre("outer", "inner"));
}

// ---- routines ----

TEST_F(Timers, ARoutineRunsToItsFirstWaitAtOnceThenWaitsInScaledTime) {
    world.startRoutine(
        *owner, Routine().then(note("a")).wait(1.0).then(note("b")).wait(0.5).then(note("c")));
    // No frame has run yet: the first step was called from inside startRoutine, at time 0.
    EXPECT_THAT(calls.lines, ElementsAre("a@0.000000"));
    frames(4);
    world.setTimeScale(0);
    frames(50);
    EXPECT_EQ(calls.lines.size(), 1u) << "time scale 0 holds routines";
    world.setTimeScale(1);
    // 0.5 s had passed before the hold, so these 8 frames bring the time to 1.5 s, through b at
    // 1.0 s and on to c.
    frames(8);
    EXPECT_THAT(calls.lines, ElementsAre("a@0.000000", "b@1.000000", "c@1.500000"));
}

TEST_F(Timers, ARoutineStopsWhenItsObjectIsHiddenOrWhenStopped) {
    GameObject& splash = world.createObject("Splash");
    Script* s = splash.addComponent<Script>();
    world.startRoutine(*s, Routine().wait(0.25).then(note("hidden one")));
    splash.setActive(false);
    // Showing the object again at once does not bring the routine back; hiding it has ended the
    // routine for good.
    splash.setActive(true);
    world.startRoutine(*s, Routine().wait(0.25).then(note("stopped one")));
    // Stops the routines running on the component at this moment; the one started on the next line
    // is not affected.
    world.stopRoutines(*s);
    world.startRoutine(*s, Routine().wait(0.25).then(note("kept one")));
    frames(4);
    EXPECT_THAT(calls.lines, ElementsAre("kept one@0.250000"));

    world.startRoutine(*s, Routine().wait(0.25).then(note("destroyed one")));
    world.destroy(splash);
    frames(4);
    EXPECT_EQ(calls.lines.size(), 1u);
}

// Starting a routine from a step adds one while the first is still being worked through. The first
// must go on with its own next step, and the routine already waiting on the same component must
// keep its time.
TEST_F(Timers, ARoutineStartedByARoutineStepRunsItsOwnStepsWithoutDisturbingTheFirst) {
    Script* other = world.createObject("Other").addComponent<Script>();
    world.startRoutine(
        *owner, Routine()
                    .wait(0.125)
                    .then(note("before"))
                    .then([&] {
                        world.startRoutine(
                            *other,
                            Routine().then(note("inner now")).wait(0.25).then(note("inner")));
                    })
                    .then(note("after")));
    world.startRoutine(*other, Routine().wait(0.25).then(note("neighbour")));
    frames(4);
    // "inner now" runs inside the step that starts it, hence before "after". Its wait counts from
    // 0.125 s, so "inner" comes at 0.375 s, after the neighbour that has waited since 0.
    EXPECT_THAT(calls.lines, ElementsAre("before@0.125000", "inner now@0.125000", "after@0.125000",
                                         "neighbour@0.250000", "inner@0.375000"));
}

}  // namespace
