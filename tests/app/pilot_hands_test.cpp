/*
 * Feeds simulated hands a made-up 60 Hz clock and compares the direction meant with the one the
 * stick holds. The tests cover the delay and angular error of a turn, letting go, what a reset
 * clears, and repeatability by seed. Each test seeds its hands before the first steer, then calls
 * steer once a frame with a time that does not run backwards.
 */
#include "app/pilot_hands.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace app {
namespace {

using platform::Vec2;

constexpr double kFrame = 1.0 / 60;

float degreesBetween(Vec2 a, Vec2 b) {
    const float c = (a.x * b.x + a.y * b.y) / (a.length() * b.length());
    // Rounding can push the cosine of two nearly parallel vectors just past 1, where acos gives
    // NaN, hence the clamp. Both vectors need a length above zero.
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * 180 / std::numbers::pi_v<float>;
}

// A turn seen at one moment reaches the stick between the shortest and the
// longest reaction later, never before, and a little off the meant way.
TEST(PilotHands, ATurnReachesTheStickAReactionLaterAndALittleOff) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        PilotHands hands;
        hands.seed(seed);
        double t = 0;
        for (; t < 1; t += kFrame) hands.steer({1, 0}, t);
        const double turnAt = t;
        double reachedAt = -1;
        float worstOff = 0;
        for (; t < turnAt + 1; t += kFrame) {
            const Vec2 held = hands.steer({0, 1}, t);
            ASSERT_NEAR(held.length(), 1.0f, 1e-4f);
            // Crossing the diagonal counts as the turn having arrived, so the error in the held
            // direction does not hide it. The error is measured from that frame on; before it the
            // stick still points the old way, about 90 degrees off.
            if (reachedAt < 0 && held.y > held.x) reachedAt = t;
            if (reachedAt >= 0) worstOff = std::max(worstOff, degreesBetween(held, {0, 1}));
        }
        ASSERT_GE(reachedAt, 0) << "seed " << seed;
        EXPECT_GE(reachedAt - turnAt, PilotHands::kReactionMin - 1e-6) << "seed " << seed;
        // The stick is looked at once a frame, so a change may show up to one frame after it falls
        // due.
        EXPECT_LE(reachedAt - turnAt, PilotHands::kReactionMax + kFrame) << "seed " << seed;
        EXPECT_LE(worstOff, PilotHands::kErrorDegrees + 0.01f) << "seed " << seed;
        EXPECT_GT(worstOff, 1.0f) << "seed " << seed;  // not exact
    }
}

TEST(PilotHands, LettingGoReachesTheStickAndANewSceneForgetsWhatWasPending) {
    PilotHands hands;
    hands.seed(9);
    double t = 0;
    for (; t < 1; t += kFrame) hands.steer({1, 0}, t);
    // Letting go has a reaction time too: the loop outlasts the longest one by a frame.
    for (double end = t + PilotHands::kReactionMax + kFrame; t < end; t += kFrame)
        hands.steer({}, t);
    EXPECT_EQ(hands.steer({}, t).length(), 0);

    for (; t < 3; t += kFrame) hands.steer({1, 0}, t);
    hands.reset();
    // Nothing of the old scene's decisions comes back.
    EXPECT_EQ(hands.steer({}, t).length(), 0);
    // Half a second of further frames, so that a decision still queued at the reset has time to
    // show itself.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(hands.steer({}, t += kFrame).length(), 0);
}

TEST(PilotHands, TheSameSeedGivesTheSameHands) {
    PilotHands a, b, c;
    a.seed(7);
    b.seed(7);
    c.seed(8);
    bool differs = false;
    for (double t = 0; t < 5; t += kFrame) {
        const Vec2 meant{std::cos(static_cast<float>(t)), std::sin(static_cast<float>(t))};
        const Vec2 ha = a.steer(meant, t), hb = b.steer(meant, t), hc = c.steer(meant, t);
        ASSERT_EQ(ha.x, hb.x);
        ASSERT_EQ(ha.y, hb.y);
        differs = differs || ha.x != hc.x;
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace app
