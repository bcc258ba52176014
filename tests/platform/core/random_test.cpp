// The seedable generator and its three draws: a float in [a, b] with both
// ends, an int in [a, b) without b, a point uniform in the unit ball.
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>

namespace {

using platform::Random;
using platform::Vec3;

TEST(Random, ASeedGivesTheSameSequenceOnEveryPlatform) {
    // xoshiro256** seeded through splitmix64, as published; worked out
    // outside this code base. A change here changes every seeded run.
    Random r(42);
    EXPECT_EQ(r.nextBits(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(r.nextBits(), 0x6104d9866d113a7eull);
    EXPECT_EQ(r.nextBits(), 0xae17533239e499a1ull);
    EXPECT_EQ(r.nextBits(), 0xecb8ad4703b360a1ull);

    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float fa = a.range(0.0f, 1.0f), fb = b.range(0.0f, 1.0f);
        ASSERT_EQ(fa, fb);
        ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
        ASSERT_EQ(a.insideUnitSphere(), b.insideUnitSphere());
        differs = differs || fa != c.range(0.0f, 1.0f);
    }
    EXPECT_TRUE(differs) << "another seed, another run";
    a.setSeed(42);
    EXPECT_EQ(a.nextBits(), 0x15780b2e0c2ec716ull) << "setSeed starts over";
    EXPECT_EQ(a.seed(), 42u);
}

TEST(Random, TheExtremeBitPatternsGiveBothEndsOfAFloatRangeAndNeverTheEndOfAnIntRange) {
    EXPECT_EQ(Random::unitFromBits(0), 0.0f);
    EXPECT_EQ(Random::unitFromBits(~0ull), 1.0f);
    EXPECT_LT(Random::unitFromBits(~0ull - (1ull << 40)), 1.0f);

    struct Case {
        int a, b;
    };
    for (const Case& c : {Case{0, 3}, Case{-2, 2}, Case{5, 6}, Case{0, 30}, Case{INT_MIN, INT_MAX},
                          Case{-100, -50}}) {
        EXPECT_EQ(Random::rangeFromBits(0, c.a, c.b), c.a) << c.a << ".." << c.b;
        EXPECT_EQ(Random::rangeFromBits(~0ull, c.a, c.b), c.b - 1) << c.a << ".." << c.b;
    }
    EXPECT_EQ(Random::rangeFromBits(~0ull, 5, 5), 5) << "an empty range gives a";
    EXPECT_EQ(Random::rangeFromBits(~0ull, 5, 3), 5);
}

TEST(Random, DrawsStayInTheirRangesAndSpreadOverThem) {
    Random r(1234);
    constexpr int kDraws = 90000;
    float lo = 10, hi = -10;
    std::map<int, int> ints;
    for (int i = 0; i < kDraws; ++i) {
        const float f = r.range(2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 4.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        ++ints[r.range(0, 3)];
        const int n = r.range(-2, 2);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 2);
    }
    EXPECT_LT(lo, 2.001f);
    EXPECT_GT(hi, 3.999f);
    ASSERT_EQ(ints.size(), 3u) << "0, 1 and 2, never 3";
    for (auto& [value, count] : ints)
        EXPECT_NEAR(count, kDraws / 3, kDraws / 60) << value;
    EXPECT_EQ(r.range(4, 4), 4);
}

TEST(Random, PointsInTheUnitBallFillItsVolumeEvenly) {
    Random r(99);
    constexpr int kDraws = 40000;
    int innerHalf = 0, farFromPlane = 0;
    Vec3 sum;
    for (int i = 0; i < kDraws; ++i) {
        const Vec3 p = r.insideUnitSphere();
        ASSERT_LE(p.lengthSquared(), 1.0f);
        innerHalf += p.length() < 0.5f;
        farFromPlane += std::abs(p.z) > 0.5f;
        sum += p;
    }
    // Uniform in volume: a ball of half the radius holds an eighth.
    EXPECT_NEAR(innerHalf / double(kDraws), 0.125, 0.01);
    // |z| > 0.5 holds 5/16 of the ball's volume (two caps of height 0.5).
    EXPECT_NEAR(farFromPlane / double(kDraws), 5.0 / 16, 0.01);
    EXPECT_NEAR(sum.x / kDraws, 0, 0.02);
    EXPECT_NEAR(sum.y / kDraws, 0, 0.02);
    EXPECT_NEAR(sum.z / kDraws, 0, 0.02);
}

}  // namespace
