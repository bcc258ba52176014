/*
 * Checks the two formulas that turn mass into scale and scale into speed.
 */
#include <gtest/gtest.h>

#include "game/spinners/growth.h"

namespace {

TEST(Growth, ScaleAtTheTierEdgesInUnitsOfK) {
    const float k = 0.01f, s0 = 0.2f;
    struct Case {
        int mass;
        float unitsOfK;
    };
    // Growth slows by tiers: mass 99 gives 50 + 49/3 = 66.333 units, and from 100 to 200 a unit
    // takes 5 mass.
    const Case cases[] = {{0, 0},          {49, 49},        {50, 50},
                          {99, 66.333f},   {100, 66.667f},  {200, 86.667f},
                          {300, 100.952f}, {390, 110.952f}, {150, 76.667f}};
    for (const Case& c : cases)
        EXPECT_NEAR(game::scaleForMass(c.mass, k, s0, 100), s0 + c.unitsOfK * k, 1e-4f)
            << "mass " << c.mass;
    EXPECT_FLOAT_EQ(game::scaleForMass(390, k, s0, 1.0f), 1.0f);  // capped
}

TEST(Growth, SpeedFallsThreePerUnitOfScaleDownToTheFloor) {
    struct Case {
        float scale, speed;
    };
    // Scale 0.5 gives 6 - 1.5 = 4.5. Scale 3 would give -3, so the floor of 1 holds.
    const Case cases[] = {{0, 6}, {0.5f, 4.5f}, {1, 3}, {5.0f / 3, 1}, {3, 1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(game::speedForScale(c.scale, 1, 6), c.speed) << "scale " << c.scale;
}

}  // namespace
