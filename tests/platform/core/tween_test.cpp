// The tween service and its easing curves.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/colorable.h"
#include "platform/core/easing.h"
#include "platform/core/world.h"
#include "testkit/world_fixture.h"

namespace {

using namespace platform;

// The curves at t = 0, 0.25, 0.5 and 1, worked out from their formulas in
// double precision outside this code base.
struct EaseCase {
    Ease ease;
    const char* name;
    double at0, at25, at50, at100;
};
// The tests below take rows by position ([1] is the spring, [4] the exponential), so a new row
// belongs at the end. The exponential row follows 1 - 2^(-10t): at 0.5 that is 1 - 1/32 = 0.96875,
// and at 1 it is 1 - 1/1024, not quite 1.
const EaseCase kEaseTable[] = {
    {Ease::Linear, "linear", 0, 0.25, 0.5, 1},
    {Ease::Spring, "spring", 0, 0.663336709, 1.0510158, 1},
    {Ease::InBack, "ease-in-back", 0, -0.0641365625, -0.0876975, 1},
    {Ease::OutBack, "ease-out-back", 0, 0.817409688, 1.0876975, 1},
    {Ease::OutExpo, "ease-out exponential", 0, 0.823223305, 0.96875, 0.999023438},
};

TEST(Easing, EachCurveGivesItsFormulasValues) {
    for (const EaseCase& c : kEaseTable) {
        EXPECT_NEAR(evaluateEase(c.ease, 0.0f), c.at0, 1e-6) << c.name;
        EXPECT_NEAR(evaluateEase(c.ease, 0.25f), c.at25, 1e-6) << c.name;
        EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.at50, 1e-6) << c.name;
        EXPECT_NEAR(evaluateEase(c.ease, 1.0f), c.at100, 1e-6) << c.name;
    }
    // Only the spring clamps its input.
    EXPECT_EQ(evaluateEase(Ease::Spring, 1.5f), evaluateEase(Ease::Spring, 1.0f));
    // A negative fraction is clamped to 0, where the spring gives exactly 0.
    EXPECT_EQ(evaluateEase(Ease::Spring, -0.5f), 0.0f);
    EXPECT_NEAR(evaluateEase(Ease::Linear, 1.5f), 1.5, 1e-6);
}

TEST(Easing, TheMemoGivesEachCurvesOwnBitsWhateverItWasAskedBefore) {
    // Fractions of fixed steps (what tweens ask again and again), others in
    // between, and more than the memo holds, so that entries are taken over
    // by other fractions and other curves; each asked twice, the curves
    // interleaved.
    std::vector<float> fractions;
    // Steps of 1/60 s in a tween of 0.4 s. The run goes far beyond 1, so fractions past the end
    // are asked for too.
    for (int i = 0; i <= 400; ++i)
        fractions.push_back(float(i) * (1.0f / 60.0f) / 0.4f);
    // From -0.3 to about 2.6, so negative fractions are covered as well.
    for (int i = 0; i < 400; ++i)
        fractions.push_back(float(i) * 0.00731f - 0.3f);
    // NaN is not equal even to itself, so a lookup that compares fractions as floats would never
    // find it again.
    fractions.push_back(std::numeric_limits<float>::quiet_NaN());
    // One memo serves both rounds, so the second one meets entries that other curves and fractions
    // have left behind.
    EaseMemo memo;
    for (int round = 0; round < 2; ++round)
        for (float t : fractions)
            for (Ease ease : {Ease::OutExpo, Ease::Spring, Ease::Linear, Ease::OutBack}) {
                const float want = evaluateEase(ease, t), got = memo(ease, t);
                // Compares bytes and not values: == would fail for a correct NaN and would let -0
                // pass for 0.
                ASSERT_EQ(std::memcmp(&want, &got, sizeof want), 0)
                    << "curve " << int(ease) << " at " << t << ": " << got << " for " << want;
            }
}

// The least that a colour tween needs: a component that is Colorable and keeps the colour in a
// field the tests can read directly.
class Tint final : public Behaviour<Tint>, public Colorable {
  public:
    Color tint{1, 1, 1, 1};
    Color color() const override { return tint; }
    void setColor(Color c) override { tint = c; }
};

// Frames of 1/8 s, so tween fractions land on exact values.
constexpr double kFrame = 0.125;

// One plain element per test, moved on in frames of kFrame. The pointer is the world's, so it must
// not be used once a test has destroyed the element and run the frame.
class Tweens : public spintest::WorldFixture {
  protected:
    GameObject* obj = nullptr;
    void SetUp() override { obj = &world.createObject("Element"); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.runFrame(kFrame);
    }
    Vec3 local() const { return obj->transform().localPosition(); }
};

TEST_F(Tweens, ATweenThatNamesNoCurveEasesOutExponentiallyWithoutDelay) {
    float seen = -1;
    world.tweens().value(*obj, 0, 10, 1, [&](float v) { seen = v; });
    frames(2);
    // 2 frames are a quarter of the 1 s, where the curve gives 0.8232, so about 8.23 is expected;
    // a linear tween would be at 2.5.
    EXPECT_NEAR(seen, 10 * kEaseTable[4].at25, 1e-4);
    frames(6);
    // The curve itself ends at 0.99902, which would leave the value near 9.99, so the last step
    // has to set the end value itself.
    EXPECT_EQ(seen, 10) << "it lands on the end value";
    EXPECT_EQ(world.tweens().activeCount(), 0u);
}

TEST_F(Tweens, AToTweenStartsFromWhereTheElementStandsWhenItStarts) {
    obj->transform().setLocalPosition({0, 3, 0});
    int completions = 0;
    world.tweens()
        .moveLocalTo(*obj, {10, 0, 0}, 1, AxisX)
        .delay(0.5f)
        .ease(Ease::Linear)
        .onComplete([&] { ++completions; });
    // The tween exists already but is still in its delay. Had it read its start when it was made,
    // it would begin at 0 and not at 2.
    obj->transform().setLocalPosition({2, 3, 0});  // moved before the tween starts
    frames(4);
    EXPECT_EQ(local(), Vec3(2, 3, 0)) << "nothing moves during the delay";
    frames(4);
    EXPECT_NEAR(local().x, 6, 1e-5) << "half way from 2 to 10";
    // The target's y is 0, so without the axis mask y would be half way down by now.
    EXPECT_EQ(local().y, 3) << "only the named axis moves";
    frames(4);
    EXPECT_EQ(local(), Vec3(10, 3, 0));
    // The tween is over by now; the extra frames show that the completion is not called again.
    frames(4);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, AFromTweenStartsAtTheStatedValueAndEndsWhereTheElementStood) {
    obj->transform().setLocalPosition({5, 7, 0});
    world.tweens().moveLocalFrom(*obj, {-1000, 0, 0}, 0.5f, AxisX).delay(0.25f).ease(Ease::Linear);
    // Checked before any frame has run: a from-tween puts its start value in place when it is made
    // and takes the 5 that stood there as its end.
    EXPECT_EQ(local(), Vec3(-1000, 7, 0)) << "at its start value at once, other axes kept";
    frames(2);
    EXPECT_EQ(local(), Vec3(-1000, 7, 0)) << "and there during the delay";
    frames(2);
    // 4 frames are 0.5 s, less the delay of 0.25 s: half of the tween's 0.5 s, so x is -497.5.
    EXPECT_NEAR(local().x, (-1000 + 5) / 2.0, 1e-3);
    frames(2);
    EXPECT_EQ(local(), Vec3(5, 7, 0));
}

TEST_F(Tweens, AWorldMoveReachesItsWorldTargetUnderAMovedParent) {
    GameObject& parent = world.createObject("Parent");
    parent.transform().setLocalPosition({100, 0, 0});
    parent.transform().setLocalScale(2);
    obj->setParent(&parent);
    world.tweens().moveTo(*obj, {110, 20, 0}, 0.5f);
    frames(4);
    EXPECT_NEAR(obj->transform().position().x, 110, 1e-4);
    EXPECT_NEAR(obj->transform().position().y, 20, 1e-4);
    // The parent stands at 100 with a scale of 2, so world 110 is (110 - 100) / 2 = 5 in local
    // terms.
    EXPECT_NEAR(local().x, 5, 1e-5);
}

TEST_F(Tweens, ScaleFromOnNamedAxesWithASpringOvershootsAndSettles) {
    obj->transform().setLocalScale({1, 1, 1});
    world.tweens().scaleFrom(*obj, {0, 0, 0}, 1, AxesXY).ease(Ease::Spring);
    // z is not among the named axes, so it keeps its 1 although the stated start value is 0 there.
    EXPECT_EQ(obj->transform().localScale(), Vec3(0, 0, 1));
    frames(4);
    // Half way the spring is at about 1.051, so the scale is larger than the 1 it ends at. A tween
    // that limited the eased fraction to 1 would fail here.
    EXPECT_NEAR(obj->transform().localScale().x, kEaseTable[1].at50, 1e-5) << "past its size";
    EXPECT_EQ(obj->transform().localScale().z, 1);
    frames(4);
    EXPECT_EQ(obj->transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(Tweens, AByTweenMultipliesTheScaleAndPingPongRunsForwardAndBackForever) {
    obj->transform().setLocalScale(2);
    // The factor applies to the scale found on the element: 2 times 1.1 makes 2.2 the top, reached
    // after 1.5 s, and a full beat forward and back takes 3 s.
    world.tweens().scaleBy(*obj, {1.1f, 1.1f, 1}, 1.5f).ease(Ease::Linear).pingPong();
    auto scale = [&] { return obj->transform().localScale(); };
    frames(6);  // 0.75 s: half way up
    EXPECT_NEAR(scale().x, 2.1f, 1e-5);
    EXPECT_EQ(scale().z, 2) << "a factor of 1 keeps the axis";
    frames(6);  // 1.5 s: the top
    EXPECT_NEAR(scale().x, 2.2f, 1e-5);
    frames(6);  // 2.25 s: half way down
    EXPECT_NEAR(scale().x, 2.1f, 1e-5);
    frames(6);  // 3 s: back at the start
    EXPECT_NEAR(scale().x, 2.0f, 1e-5);
    // An hour later it still pulses within its range, on the same beat.
    runSeconds(3600);
    // 3600 s are 1200 whole beats of 3 s, so the pulse is back at its start, and 0.75 s more is
    // half way up again.
    frames(6);
    EXPECT_NEAR(scale().x, 2.1f, 1e-2);
    EXPECT_TRUE(world.tweens().isTweening(*obj));
}

TEST_F(Tweens, StopAllEndsEveryTweenOfTheElementAndLeavesItWhereItIs) {
    GameObject& other = world.createObject("Other");
    bool completed = false;
    world.tweens().moveLocalTo(*obj, {8, 0, 0}, 1).ease(Ease::Linear).onComplete([&] {
        completed = true;
    });
    world.tweens().scaleTo(*obj, {3, 3, 3}, 1).ease(Ease::Linear);
    world.tweens().moveLocalTo(other, {8, 0, 0}, 1).ease(Ease::Linear);
    // Half of the 1 s: the position is at 4 of 8 and the scale at 2, between 1 and 3. The checks
    // after the stop expect these values to stay.
    frames(4);
    world.tweens().stopAll(*obj);
    EXPECT_FALSE(world.tweens().isTweening(*obj));
    frames(8);
    EXPECT_NEAR(local().x, 4, 1e-5);
    EXPECT_NEAR(obj->transform().localScale().x, 2, 1e-5);
    // Being stopped does not count as completing, so the callback must not run.
    EXPECT_FALSE(completed);
    EXPECT_EQ(other.transform().localPosition().x, 8) << "other elements go on";
}

TEST_F(Tweens, TimeScaleZeroHoldsTweensWhereTheyAre) {
    world.tweens().moveLocalTo(*obj, {8, 0, 0}, 1).ease(Ease::Linear);
    frames(2);
    world.setTimeScale(0);
    frames(40);
    EXPECT_NEAR(local().x, 2, 1e-5);
    world.setTimeScale(1);
    // With the 2 frames before the hold these make exactly 8, or 1 s: the 40 held frames added
    // nothing, and the tween goes on from where it stood.
    frames(6);
    EXPECT_EQ(local().x, 8);
}

TEST_F(Tweens, TweensEndWithTheirObject) {
    bool called = false, completed = false;
    world.tweens().value(*obj, 0, 1, 1, [&](float) { called = true; }).onComplete([&] {
        completed = true;
    });
    world.destroy(*obj);
    frames(1);  // the destroy lands at the end of this frame
    // The value callback may still run in the frame that carries out the destroy, so the flag is
    // cleared and only later calls count.
    called = false;
    frames(10);
    EXPECT_FALSE(called);
    EXPECT_FALSE(completed);
    EXPECT_EQ(world.tweens().activeCount(), 0u);
}

TEST_F(Tweens, ColourAndAlphaTweensActOnTheElementsTint) {
    Tint* tint = obj->addComponent<Tint>();
    tint->tint = {1, 1, 1, 1};
    world.tweens().colorTo(*obj, {1, 0, 0, 0.5f}, 1).ease(Ease::Linear);
    frames(4);
    // Half way from white to {1, 0, 0, 0.5}: green falls from 1 to 0.5 and alpha from 1 to 0.75.
    EXPECT_NEAR(tint->tint.g, 0.5f, 1e-5);
    EXPECT_NEAR(tint->tint.a, 0.75f, 1e-5);
    frames(4);
    // The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(tint->tint, (Color{1, 0, 0, 0.5f}));

    world.tweens().alphaTo(*obj, 0, 0.5f).ease(Ease::Linear);
    frames(4);
    EXPECT_EQ(tint->tint, (Color{1, 0, 0, 0})) << "alpha alone changes";

    // The current alpha, 0 after the tween before, becomes the end value, so the tint jumps to 1
    // and fades back to 0.
    world.tweens().alphaFrom(*obj, 1, 0.5f).ease(Ease::Linear);
    EXPECT_EQ(tint->tint.a, 1) << "from-tweens start at once";
    frames(4);
    EXPECT_EQ(tint->tint.a, 0);
}

TEST_F(Tweens, AValueTweenHandsEachValueToItsCallback) {
    // A full turn over 2 s, as a decoration turns itself.
    obj->transform().setLocalEulerAngles({0, 0, 30});
    // The tween itself moves nothing on the element; the callback applies each value. The object
    // is passed so that the tween has an owner to end with.
    world.tweens()
        .value(*obj, 30, 30 - 360, 2,
               [&](float z) {
                   obj->transform().setLocalEulerAngles({0, 0, z});
               })
        .ease(Ease::Linear);
    frames(8);
    EXPECT_NEAR(obj->transform().localEulerAngles().z, 30 - 180, 1e-3);
    frames(8);
    // The angle reads back as it was set, -330 and not wrapped round to 30, so the turn can be
    // followed past zero.
    EXPECT_EQ(obj->transform().localEulerAngles().z, -330);
    EXPECT_EQ(world.tweens().activeCount(), 0u);
}

}  // namespace
