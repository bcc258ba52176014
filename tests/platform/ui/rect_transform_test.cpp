/*
 * Checks where rectangles land on screen from their anchors, pivot, size and anchored position,
 * and how screen points map back into them. Elements are placed under a canvas, the screen is
 * resized or a parent changed, and the resulting world rectangles are compared with positions
 * worked out by hand. Under the canvas, lengths are in canvas units, and the canvas's scale factor
 * turns them into screen pixels. Rectangles give their lower left corner and size, with y pointing
 * up.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "tests/platform/ui/ui_fixture.h"

namespace uitest {
namespace {

using RectTransformTest = UiFixture;

// One placement and the rectangle it must give. The cases fill the members by position, so their
// order matters. The pivot stands at the anchor plus the anchored position, and the size is the
// span between the anchors plus sizeDelta. For the top right corner that is (1920, 1080) + (-40,
// -40) = (1880, 1040), and with pivot (1, 1) the lower left corner is 200 and 100 less: (1680,
// 940). Stretched and inset, the width is 1920 - 100 = 1820.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    platform::Rect expectedOnScreen;  // on a 1920 x 1080 screen, canvas scale 1
};

TEST_F(RectTransformTest, AnchorsPivotsAndSizesPlaceTheRectangle) {
    const LayoutCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {0, 0}, {860, 490, 200, 100}},
        {"centred, offset",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {200, 100},
         {30, -20},
         {890, 470, 200, 100}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-40, -40}, {1680, 940, 200, 100}},
        {"lower left corner", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {10, 20, 200, 100}},
        {"lower right pivot", {1, 0}, {1, 0}, {1, 0}, {300, 300}, {-50, 50}, {1570, 50, 300, 300}},
        {"pivot off the anchor",
         {0, 0},
         {0, 0},
         {.5f, .5f},
         {200, 100},
         {0, 0},
         {-100, -50, 200, 100}},
        {"stretched, inset", {0, 0}, {1, 1}, {.5f, .5f}, {-100, -50}, {0, 0}, {50, 25, 1820, 1030}},
        {"bar along the top", {0, 1}, {1, 1}, {.5f, 1}, {0, 120}, {0, 0}, {0, 960, 1920, 120}},
        {"half-width column", {0, 0}, {.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 960, 1080}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier cases stay in the canvas as siblings; each rectangle is measured from the canvas
        // alone, so they do not disturb one another.
        GameObject& obj = world.createObject(c.what, &canvasObject);
        auto* rt = obj.addComponent<RectTransform>();
        rt->setAnchorMin(c.anchorMin);
        rt->setAnchorMax(c.anchorMax);
        rt->setPivot(c.pivot);
        rt->setSizeDelta(c.sizeDelta);
        // Set last, so the case's own value stands whatever the setters before it do to the
        // position.
        rt->setAnchoredPosition(c.anchoredPosition);

        const auto& e = c.expectedOnScreen;
        expectRect(rt->worldRect(), e.x, e.y, e.width, e.height);
        // The local rectangle sits around the pivot.
        expectRect(rt->rect(), -c.pivot.x * e.width, -c.pivot.y * e.height, e.width, e.height);
        EXPECT_NEAR(rt->anchoredPosition().x, c.anchoredPosition.x, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition().y, c.anchoredPosition.y, 1e-3f);
    }
}

// Both positions describe the same pivot, one from the parent's pivot and one from the anchor.
// Here (960, 540) + (-40, -40) gives the local (920, 500); going back, (900, 480) - (960, 540)
// gives the anchored (-60, -60).
TEST_F(RectTransformTest, LocalAndAnchoredPositionAreOneValue) {
    auto* rt = element("corner", canvasObject, {1, 1}, {1, 1}, {200, 100}, {-40, -40})
                   .getComponent<RectTransform>();
    // The canvas is 1920 x 1080 around its centre: the top right corner is (960, 540).
    EXPECT_EQ(rt->transform().localPosition(), Vec3(920, 500, 0));
    rt->transform().setLocalPosition({900, 480, 0});  // what a tween does
    EXPECT_EQ(rt->anchoredPosition(), Vec2(-60, -60));
}

// The numbers of the position stay, so the element itself jumps to the lower left of the screen.
// The second argument is the pivot: with (0, 0) the rectangle starts at (25, 25), while a pivot
// left in the middle would put its corner at (-25, -25).
TEST_F(RectTransformTest, SetAnchorsKeepsTheAnchoredPosition) {
    auto* rt = centred("moved", canvasObject, {100, 100}, {25, 25}).getComponent<RectTransform>();
    rt->setAnchors({0, 0}, {0, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vec2(25, 25));
    expectRect(rt->worldRect(), 25, 25, 100, 100);
}

TEST_F(RectTransformTest, NestedRectanglesMeasureFromTheirParent) {
    GameObject& panel = element("panel", canvasObject, {0, 0}, {0, 0}, {400, 300}, {100, 100});
    auto* inner =
        element("inner", panel, {1, 1}, {1, 1}, {50, 50}, {-10, -10}).getComponent<RectTransform>();
    // The panel's top right corner is at (100 + 400, 100 + 300) = (500, 400); 10 in from there and
    // 50 back for the size gives (440, 340).
    expectRect(inner->worldRect(), 440, 340, 50, 50);
    panel.transform().setLocalScale(2);
    // Scaled around the panel's pivot, its lower-left corner at (100, 100).
    expectRect(inner->worldRect(), 100 + 2 * 340, 100 + 2 * 240, 100, 100);
}

struct ResizeCase {
    int width, height;
};

// Offsets and sizes are fixed in canvas units, so on screen they grow with the scale factor while
// the anchored position still reads -40. The last size is the starting one again, which shows that
// nothing drifts over the resizes.
TEST_F(RectTransformTest, CornerAnchoredElementsFollowTheirCornerAcrossResizes) {
    auto* topRight = element("topRight", canvasObject, {1, 1}, {1, 1}, {200, 100}, {-40, -40})
                         .getComponent<RectTransform>();
    auto* bar = element("bar", canvasObject, {0, 1}, {0.5f, 1}, {0, 120}, {0, 0})
                    .getComponent<RectTransform>();
    // The helper gives both anchors the same point, here (0, 1); moving only the maximum opens
    // them to the full width. As sizeDelta is 0 wide, the bar is then exactly as wide as the
    // canvas.
    bar->setAnchorMax({1, 1});  // stretched along the top edge
    bar->setAnchoredPosition({0, 0});
    const ResizeCase screens[] = {
        {1280, 720}, {2400, 1080}, {1024, 768}, {3840, 2160}, {1920, 1080}};
    for (const auto& s : screens) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        setScreen(s.width, s.height);
        // Read after each resize, since the factor belongs to the new screen size.
        float f = canvas->scaleFactor();
        platform::Rect r = topRight->worldRect();
        EXPECT_NEAR(r.x + r.width, s.width - 40 * f, 1e-2f);
        EXPECT_NEAR(r.y + r.height, s.height - 40 * f, 1e-2f);
        EXPECT_NEAR(r.width, 200 * f, 1e-2f);
        EXPECT_NEAR(topRight->anchoredPosition().x, -40, 1e-3f);
        expectRect(bar->worldRect(), 0, s.height - 120 * f, float(s.width), 120 * f, 1e-2f);
    }
}

// While building, the corner element is placed against a 100 x 100 parent, so the end of the build
// must place it again once the canvas has its real size. At 1280 x 720 the factor is 2/3: the left
// edge is 40 + 200 units in from the right, which is 160 pixels, so x is 1120.
TEST_F(RectTransformTest, ASceneLaidOutBeforeItsCanvasWakesIsPlacedOnTheScreen) {
    setScreen(1280, 720);
    world.beginBuild();
    GameObject& root = world.createObject("BuiltCanvas");
    root.addComponent<platform::Canvas>();
    root.addComponent<RectTransform>();  // 100 x 100 until the canvas wakes
    auto* corner = element("corner", root, {1, 1}, {1, 1}, {200, 100}, {-40, -40})
                       .getComponent<RectTransform>();
    world.endBuild();
    expectRect(corner->worldRect(), 1280 - 240.0f * 2 / 3, 720 - 140.0f * 2 / 3, 200.0f * 2 / 3,
               100.0f * 2 / 3, 1e-2f);
}

TEST_F(RectTransformTest, ScreenPointToLocalPointAtTwoScreenSizes) {
    auto* pad = element("pad", canvasObject, {1, 0}, {1, 0}, {300, 300}, {-100, 100})
                    .getComponent<RectTransform>();
    const ResizeCase screens[] = {{1920, 1080}, {1280, 720}};
    for (const auto& s : screens) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        setScreen(s.width, s.height);
        float f = canvas->scaleFactor();
        // The pad's centre, worked out by hand: its pivot stands 100 canvas
        // units in from the lower right corner.
        Vec2 centre{s.width - 100 * f - 150 * f, 100 * f + 150 * f};
        Vec2 local;
        // The answer is in canvas units from the pad's pivot, its lower right corner, not from its
        // centre. That is why the centre reads (-150, 150) at both screen sizes, although its
        // pixel position differs.
        ASSERT_TRUE(platform::screenPointToLocalPointInRectangle(*pad, centre, nullptr, local));
        EXPECT_NEAR(local.x, -150, 1e-2f);
        EXPECT_NEAR(local.y, 150, 1e-2f);
        // Under a canvas the press camera plays no part.
        GameObject& camObj = world.createObject("Camera");
        auto* cam = camObj.addComponent<platform::Camera>();
        // Moved well off the origin so that a conversion that did use this camera would give a
        // different point.
        camObj.transform().setPosition({50, -30, 0});
        Vec2 throughCamera;
        ASSERT_TRUE(platform::screenPointToLocalPointInRectangle(*pad, centre, cam, throughCamera));
        EXPECT_EQ(throughCamera, local);
    }
}

TEST_F(RectTransformTest, ScreenPointToLocalPointFollowsRotationAndFailsWhenFlat) {
    auto* dial = centred("dial", canvasObject, {100, 100}).getComponent<RectTransform>();
    dial->transform().setLocalEulerAngles({0, 0, 90});
    Vec2 local;
    // The point is 40 pixels above the dial's centre.
    ASSERT_TRUE(platform::screenPointToLocalPointInRectangle(*dial, {960, 580}, nullptr, local));
    EXPECT_NEAR(local.x, 40, 1e-3f);  // screen up is the dial's +x
    EXPECT_NEAR(local.y, 0, 1e-3f);

    // With no width left, many local points share one screen point, so there is no answer and the
    // call must report failure.
    dial->transform().setLocalScale({0, 1, 1});
    EXPECT_FALSE(platform::screenPointToLocalPointInRectangle(*dial, {960, 580}, nullptr, local));
}

// Without a canvas, the rectangle lives in world units and the screen point must first pass
// through the camera. The middle of the screen is the camera's own position, (0, 0), which lies at
// (-1, -1) from a sign standing at (1, 1). A view of size zero covers no area, and the conversion
// must fail.
TEST_F(RectTransformTest, RectangleOutsideACanvasIsSeenThroughTheCamera) {
    GameObject& camObj = world.createObject("Camera");
    auto* cam = camObj.addComponent<platform::Camera>();  // size 5, at the origin
    GameObject& sign = world.createObject("sign");
    auto* rt = sign.addComponent<RectTransform>();
    sign.transform().setPosition({1, 1, 0});
    Vec2 local;
    ASSERT_TRUE(platform::screenPointToLocalPointInRectangle(*rt, {960, 540}, cam, local));
    EXPECT_NEAR(local.x, -1, 1e-4f);
    EXPECT_NEAR(local.y, -1, 1e-4f);
    cam->orthographicSize = 0;
    EXPECT_FALSE(platform::screenPointToLocalPointInRectangle(*rt, {960, 540}, cam, local));
}

// The layout pass hands each rectangle down to the children instead of
// letting each ask up the chain; a wrong hand-off shows two levels down.
TEST_F(RectTransformTest, DeepElementsAndElementsUnderPlainObjectsFollowResizes) {
    GameObject& panel = centred("panel", canvasObject, {0, 0});
    panel.getComponent<RectTransform>()->stretchToParent();
    GameObject& rightHalf = centred("rightHalf", panel, {0, 0});
    auto* half = rightHalf.getComponent<RectTransform>();
    half->stretchToParent();
    // Raising only the left anchor to the middle leaves the right half of the panel: on a 1280
    // wide screen, x from 640 to 1280.
    half->setAnchorMin({0.5f, 0});
    half->setAnchoredPosition({0, 0});
    auto* corner = element("corner", rightHalf, {1, 1}, {1, 1}, {100, 50}, {-10, -10})
                       .getComponent<RectTransform>();
    // Stands between the canvas and the dot without a rectangle of its own, so the pass has to go
    // through it to reach the dot, which must stay at the middle of the screen.
    GameObject& group = world.createObject("group", &canvasObject);  // no RectTransform
    auto* dot = centred("dot", group, {20, 20}).getComponent<RectTransform>();

    const ResizeCase screens[] = {{1280, 720}, {2400, 1080}, {1920, 1080}};
    for (const auto& s : screens) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        setScreen(s.width, s.height);
        const float f = canvas->scaleFactor();
        expectRect(half->worldRect(), s.width / 2.0f, 0, s.width / 2.0f, float(s.height), 1e-2f);
        // The element is 10 units in from the corner and 100 x 50 in size, so its lower left
        // corner is 110 units from the right and 60 from the top. It hangs two rectangles below
        // the canvas, and is right only if both of those were updated first.
        expectRect(corner->worldRect(), s.width - 110 * f, s.height - 60 * f, 100 * f, 50 * f,
                   1e-2f);
        expectRect(dot->worldRect(), s.width / 2.0f - 10 * f, s.height / 2.0f - 10 * f, 20 * f,
                   20 * f, 1e-2f);
    }
}

}  // namespace
}  // namespace uitest
