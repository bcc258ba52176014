#include "platform/sdl/image_geometry.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

Sprite framedSprite() {
    Sprite s;
    s.texture = 1;
    s.x = 10, s.y = 20, s.w = 30, s.h = 30;
    s.pixelsPerUnit = 100;
    s.borderL = s.borderR = s.borderB = s.borderT = 10;
    return s;
}

TEST(SdlImageGeometry, PlainAndStretchedSpritesAreOneQuad) {
    ImageQuads q;
    const Rect r{-50, -25, 100, 50};
    ASSERT_EQ(imageQuads(r, nullptr, false, 1, q), 1);
    EXPECT_FLOAT_EQ(q[0].x0, -50);
    EXPECT_FLOAT_EQ(q[0].y1, 25);

    Sprite s = framedSprite();
    s.borderL = s.borderR = s.borderB = s.borderT = 0;
    ASSERT_EQ(imageQuads(r, &s, false, 1, q), 1);
    // The top of the rectangle shows the top row of the region.
    EXPECT_FLOAT_EQ(q[0].u0, 10);
    EXPECT_FLOAT_EQ(q[0].v0, 20);
    EXPECT_FLOAT_EQ(q[0].u1, 40);
    EXPECT_FLOAT_EQ(q[0].v1, 50);
}

TEST(SdlImageGeometry, NineSliceKeepsCornersAndShrinksBordersThatDoNotFit) {
    ImageQuads q;
    const Sprite s = framedSprite();
    ASSERT_EQ(imageQuads({0, 0, 300, 100}, &s, false, 1, q), 9);
    // Bottom-left corner: 10 x 10 units from the region's bottom-left texels.
    EXPECT_FLOAT_EQ(q[0].x1 - q[0].x0, 10);
    EXPECT_FLOAT_EQ(q[0].y1 - q[0].y0, 10);
    EXPECT_FLOAT_EQ(q[0].u0, 10);
    EXPECT_FLOAT_EQ(q[0].v1, 50);
    // Centre: stretched, sampled half a texel inside its slice.
    const ImageQuad& c = q[4];
    EXPECT_FLOAT_EQ(c.x1 - c.x0, 280);
    EXPECT_FLOAT_EQ(c.u0, 20.5f);
    EXPECT_FLOAT_EQ(c.u1, 29.5f);
    EXPECT_FLOAT_EQ(c.v0, 30.5f);
    EXPECT_FLOAT_EQ(c.v1, 39.5f);

    // Twelve units wide: each side border gets six.
    const int n = imageQuads({0, 0, 12, 100}, &s, false, 1, q);
    ASSERT_EQ(n, 6) << "no middle column is left";
    EXPECT_FLOAT_EQ(q[0].x1, 6);
    EXPECT_FLOAT_EQ(q[1].x0, 6);

    // Borders scale with the sprite's pixels per unit: 200 ppu halves them.
    Sprite dense = s;
    dense.pixelsPerUnit = 200;
    imageQuads({0, 0, 300, 100}, &dense, false, 1, q);
    EXPECT_FLOAT_EQ(q[0].x1, 5);
}

TEST(SdlImageGeometry, FillAmountCutsFromTheRight) {
    ImageQuads q;
    Sprite s = framedSprite();
    s.borderL = s.borderR = s.borderB = s.borderT = 0;
    ASSERT_EQ(imageQuads({0, 0, 200, 10}, &s, false, 0.25f, q), 1);
    EXPECT_FLOAT_EQ(q[0].x1, 50);
    EXPECT_FLOAT_EQ(q[0].u1, 10 + 30 * 0.25f);
    EXPECT_EQ(imageQuads({0, 0, 200, 10}, &s, false, 0, q), 0);
    EXPECT_EQ(imageQuads({0, 0, 200, 10}, &s, false, -3, q), 0);
    ASSERT_EQ(imageQuads({0, 0, 200, 10}, &s, false, 7, q), 1);
    EXPECT_FLOAT_EQ(q[0].x1, 200);

    // On a sliced image the cut drops the right column and trims the middle.
    const Sprite framed = framedSprite();
    const int n = imageQuads({0, 0, 300, 100}, &framed, false, 0.5f, q);
    ASSERT_EQ(n, 6);
    for (int i = 0; i < n; ++i)
        EXPECT_LE(q[i].x1, 150);
}

TEST(SdlImageGeometry, PreserveAspectFitsTheSpriteCentred) {
    ImageQuads q;
    Sprite wide = framedSprite();
    wide.borderL = wide.borderR = wide.borderB = wide.borderT = 0;
    wide.w = 60, wide.h = 30;
    ASSERT_EQ(imageQuads({0, 0, 100, 100}, &wide, true, 1, q), 1);
    EXPECT_FLOAT_EQ(q[0].x0, 0);
    EXPECT_FLOAT_EQ(q[0].x1, 100);
    EXPECT_FLOAT_EQ(q[0].y0, 25);
    EXPECT_FLOAT_EQ(q[0].y1, 75);
}

}  // namespace
