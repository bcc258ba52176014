/*
 * Tests the spreading of visible colours into neighbouring transparent pixels, whose alpha must
 * stay zero, with the second argument setting how many pixels far the colour reaches.
 */
#include "platform/sdl/alpha_bleed.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(SdlAlphaBleed, TransparentNeighboursTakeTheVisibleColourAndStayTransparent) {
    Bitmap b(5, 1);
    b.at(0, 0) = {200, 100, 50, 255};
    b.at(4, 0) = {0, 0, 250, 128};
    bleedIntoTransparent(b, 1);
    EXPECT_EQ(b.at(1, 0), (Rgba8{200, 100, 50, 0}));
    EXPECT_EQ(b.at(3, 0), (Rgba8{0, 0, 250, 0}));
    EXPECT_EQ(b.at(2, 0), (Rgba8{0, 0, 0, 0})) << "one pass reaches one pixel";
    EXPECT_EQ(b.at(0, 0), (Rgba8{200, 100, 50, 255})) << "visible pixels are untouched";

    // The second pass reaches the middle: (200 + 0) / 2, (100 + 0) / 2 and (50 + 250) / 2 give
    // 100, 50 and 150. The alphas 255 and 128 do not weight the average.
    bleedIntoTransparent(b, 2);
    // Between two coloured neighbours the pixel takes their average.
    EXPECT_EQ(b.at(2, 0), (Rgba8{100, 50, 150, 0}));
}

TEST(SdlAlphaBleed, AllTransparentOrEmptyBitmapsAreLeftAlone) {
    Bitmap clear(3, 3);
    bleedIntoTransparent(clear);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(clear.at(x, y), Rgba8{});
    Bitmap none;
    bleedIntoTransparent(none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
