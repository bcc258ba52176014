// The portable functions must be close to the C library's everywhere the
// game uses them (they replace it), and exact where exactness is cheap and
// something leans on it (an unturned object, whole powers of two).
#include "platform/core/portable_math.h"

#include <cmath>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PortableMath, SineAndCosineFollowTheLibraryOverManyTurns) {
    double worst = 0;
    for (double x = -4000; x <= 4000; x += 0.0137) {
        worst = std::max(worst, std::fabs(portable::sin(x) - std::sin(x)));
        worst = std::max(worst, std::fabs(portable::cos(x) - std::cos(x)));
    }
    EXPECT_LT(worst, 1e-12);
    EXPECT_EQ(portable::sin(0.0), 0.0);
    EXPECT_EQ(portable::cos(0.0), 1.0);
    EXPECT_TRUE(std::isnan(portable::sin(INFINITY)));
}

TEST(PortableMath, PowersAndLogarithmsFollowTheLibrary) {
    for (double x = -60; x <= 60; x += 0.01)
        EXPECT_NEAR(portable::exp2(x) / std::exp2(x), 1.0, 1e-13) << x;
    for (int k = -30; k <= 30; ++k) EXPECT_EQ(portable::exp2(k), std::ldexp(1.0, k));
    for (double x = 1e-6; x < 1e6; x *= 1.0731)
        EXPECT_NEAR(portable::log2(x), std::log2(x), 1e-12) << x;
    // What the easing curves ask: a fraction to a fractional power.
    for (double t = 0; t <= 1; t += 0.001)
        EXPECT_NEAR(portable::pow(t, 2.2), std::pow(t, 2.2), 1e-13) << t;
    EXPECT_EQ(portable::pow(0.0, 2.2), 0.0);
    EXPECT_EQ(portable::pow(5.0, 0.0), 1.0);
    EXPECT_EQ(portable::exp2(-2000), 0.0);
    EXPECT_TRUE(std::isinf(portable::exp2(2000)));
    EXPECT_TRUE(std::isnan(portable::log2(-1)));
}

}  // namespace
}  // namespace platform
