/*
 * Checks that canvas layout turns a 1920x1080 design into real screen pixels, from the scale
 * formula up to a press on a pad. The first test calls the formula alone; the others work on the
 * fixture's world, where a change to a screen, canvas or rectangle reaches the world rectangles
 * through a layout. That layout comes either at once from setScreen or with the next runFrame, so
 * a test that alters something directly must run a frame before it reads positions.
 */
#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/platform/ui/ui_fixture.h"

namespace uitest {
namespace {

// One row of the scale table: match goes from 0 (width ratio alone) to 1 (height ratio alone), and
// expected is the factor against a 1920x1080 reference.
struct ScaleCase {
    Vec2 screen;
    float match;
    float expected;
};

TEST(CanvasScaleFactor, BlendsWidthAndHeightRatiosInLogSpace) {
    const ScaleCase cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},
        {{1280, 720}, 0.5f, 2.0f / 3},
        {{3840, 2160}, 0.5f, 2.0f},
        {{2400, 1080}, 0.0f, 1.25f},  // width only
        {{2400, 1080}, 1.0f, 1.0f},   // height only
        {{2400, 1080}, 0.5f, std::sqrt(1.25f)},
        {{3840, 1080}, 0.5f, std::sqrt(2.0f)},  // twice as wide: not the average 1.5
        {{1024, 768}, 0.5f, std::sqrt(1024.0f / 1920 * 768.0f / 1080)},
        {{1080, 1920}, 0.5f, std::sqrt(1080.0f / 1920 * 1920.0f / 1080)},
        {{0, 0}, 0.5f, 1.0f},  // a minimised window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        // The blend is width ratio^(1 - match) times height ratio^match. For 2400x1080 at 0.5 that
        // is the square root of 1.25 * 1, about 1.118, where a plain average would give 1.125. A
        // zero screen has no logarithm to blend, so it must come out as 1.
        EXPECT_NEAR(platform::canvasScaleFactor(c.screen, {1920, 1080}, c.match), c.expected,
                    1e-5f);
    }
}

using CanvasTest = UiFixture;

TEST_F(CanvasTest, LayoutMakesWorldCoordinatesScreenPixels) {
    setScreen(1280, 720);
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f / 3, 1e-6f);
    // The canvas sits at the middle of the screen in pixels, while its size below stays in design
    // units: 1280 / (2/3) = 1920 and 720 / (2/3) = 1080.
    EXPECT_EQ(canvasObject.transform().position(), Vec3(640, 360, 0));
    auto* rt = canvasObject.getComponent<RectTransform>();
    ASSERT_NE(rt, nullptr) << "the canvas adds its own RectTransform";
    EXPECT_NEAR(rt->sizeDelta().x, 1920, 1e-3f);
    EXPECT_NEAR(rt->sizeDelta().y, 1080, 1e-3f);
    expectRect(rt->worldRect(), 0, 0, 1280, 720, 1e-3f);
}

TEST_F(CanvasTest, CanvasOrderIsBySortingOrderThenCreation) {
    GameObject& over = world.createObject("over");
    over.addComponent<platform::Canvas>()->sortingOrder = 10;
    GameObject& under = world.createObject("under");
    under.addComponent<platform::Canvas>()->sortingOrder = -1;
    GameObject& alsoZero = world.createObject("alsoZero");
    alsoZero.addComponent<platform::Canvas>();
    // A canvas inside another is not listed on its own, so even an order of 99 leaves it out of
    // the expected names.
    GameObject& nested = world.createObject("nested", &canvasObject);
    nested.addComponent<platform::Canvas>()->sortingOrder = 99;

    std::vector<platform::Canvas*> order;
    platform::canvasesInDrawOrder(world, order);
    std::vector<std::string> names;
    for (auto* c : order)
        names.push_back(c->gameObject().name);
    // "over" was created before "under" yet comes last, so the sorting order wins. "Canvas" and
    // "alsoZero" tie, and the fixture made "Canvas" first.
    EXPECT_EQ(names, (std::vector<std::string>{"under", "Canvas", "alsoZero", "over"}));
}

// The canvases lay out only after a change; each kind of change a layout
// reads must bring one about, or a corner-anchored child stays behind.
TEST_F(CanvasTest, EveryChangeOfARectangleIsFollowedAtTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(GameObject& panel, GameObject& other, GameObject& corner)> change;
    };
    const Case cases[] = {
        {"the panel's size",
         [](GameObject& panel, GameObject&, GameObject&) {
             panel.getComponent<RectTransform>()->setSizeDelta({600, 300});
         }},
        {"the panel's anchors",
         [](GameObject& panel, GameObject&, GameObject&) {
             auto* rt = panel.getComponent<RectTransform>();
             rt->setAnchorMin({0.25f, 0.25f});
             rt->setAnchorMax({0.75f, 0.75f});
         }},
        {"the screen",
         [this](GameObject&, GameObject&, GameObject&) {
             // Written straight to the screen, not through setScreen, which would lay out at once
             // and leave the next frame nothing to prove.
             platform::screenOf(world).width = 1280;
             platform::screenOf(world).height = 720;
         }},
        {"the canvas's match",
         [this](GameObject&, GameObject&, GameObject&) {
             platform::screenOf(world).width = 1280;  // a screen where the match matters
             world.runFrame(1.0 / 60);
             // With match 0 the width alone counts, so 2560 gives 2560 / 1920 = 1.333; the old 0.5
             // would give about 1.155.
             canvas->matchWidthOrHeight = 0;
             platform::screenOf(world).width = 2560;
         }},
        // A new parent keeps the local position (put here at its corner by
        // hand); its own resize must then move the child, which takes the
        // reparent having been heard.
        {"a new parent, then its size",
         [this](GameObject&, GameObject& other, GameObject& corner) {
             corner.setParent(&other);
             // Half of other's 300x300 is (150, 150), its upper right corner measured from its
             // centre. After the resize to 500x500 the child has to reach (250, 250).
             corner.transform().setLocalPosition({150, 150, 0});
             world.runFrame(1.0 / 60);
             other.getComponent<RectTransform>()->setSizeDelta({500, 500});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what the previous case did to the screen and the match. At 1920x1080 both ratios
        // are 1, so the factor is 1 whichever match is still set during this layout.
        setScreen(1920, 1080);
        canvas->matchWidthOrHeight = 0.5f;
        GameObject& panel = centred("panel", canvasObject, {400, 200});
        GameObject& other = centred("other", canvasObject, {300, 300});
        // Anchor and pivot are both the upper right corner with no offset, so the child's corner
        // must coincide with its parent's wherever that goes.
        GameObject& corner = element("corner", panel, {1, 1}, {1, 1}, {20, 20}, {0, 0});
        // Settles the first layout before the change; otherwise that layout would place everything
        // and a change that went unnoticed would still pass.
        world.runFrame(1.0 / 60);

        c.change(panel, other, corner);
        world.runFrame(1.0 / 60);

        // The parent is asked for afresh because the last case moves the child from panel to
        // other.
        const platform::Rect parent = corner.parent()->getComponent<RectTransform>()->worldRect();
        const platform::Rect r = corner.getComponent<RectTransform>()->worldRect();
        EXPECT_NEAR(r.max().x, parent.max().x, 1e-2f);
        EXPECT_NEAR(r.max().y, parent.max().y, 1e-2f);
        world.destroy(panel);
        world.destroy(other);
        world.runFrame(1.0 / 60);
    }
}

// The floating joystick puts its container at the press point in world
// coordinates and then reads the press against the moved background: both
// must be screen pixels, whatever the screen's size.
class FloatingPad final : public platform::Behaviour<FloatingPad>, public platform::PointerHandler {
  public:
    GameObject* container = nullptr;
    // Starts away from (0, 0), the expected answer, so a conversion that writes nothing can't
    // pass.
    Vec2 localAtPress{-1, -1};
    bool converted = false;
    void onPointerDown(const platform::PointerEventData& e) override {
        // The move has to come before the conversion: the pad hangs under the container, so its
        // rectangle is read where the press has just put it.
        container->transform().setPosition({e.position.x, e.position.y, 0});
        converted = platform::screenPointToLocalPointInRectangle(
            *gameObject().getComponent<RectTransform>(), e.position, e.pressEventCamera,
            localAtPress);
    }
};

TEST_F(CanvasTest, APressPointIsAlsoTheWorldPositionUnderTheFinger) {
    const Vec2 screens[] = {{1920, 1080}, {1280, 720}, {2560, 1080}, {1024, 768}, {3840, 2160}};
    for (Vec2 s : screens) {
        SCOPED_TRACE(testing::Message() << s.x << "x" << s.y);
        setScreen(int(s.x), int(s.y));
        float f = canvas->scaleFactor();
        GameObject& container =
            element("container", canvasObject, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false);
        // At rest somewhere that covers the press point, as the pad must be hit.
        container.transform().setPosition({1000, 100, 0});
        GameObject& pad = element("pad", container, {0.5f, 0.5f}, {1, 0}, {200, 200}, {0, 0});
        auto* handler = pad.addComponent<FloatingPad>();
        handler->container = &container;

        eventSystem().pointerDown(world, 0, {900, 200});
        ASSERT_TRUE(handler->converted);
        Vec3 moved = container.transform().position();
        EXPECT_NEAR(moved.x, 900, 1e-3f);
        EXPECT_NEAR(moved.y, 200, 1e-3f);
        // The pad's pivot (its lower right corner) is under the finger.
        EXPECT_NEAR(handler->localAtPress.x, 0, 1e-3f);
        EXPECT_NEAR(handler->localAtPress.y, 0, 1e-3f);
        Vec2 local;
        // Half the pad is 100 units, or 100 * f pixels, left of and above the press. At 1280x720
        // that is about (833, 267), yet the local answer stays (-100, 100) on every screen.
        Vec2 padCentre{900 - 100 * f, 200 + 100 * f};
        ASSERT_TRUE(platform::screenPointToLocalPointInRectangle(*pad.getComponent<RectTransform>(),
                                                                 padCentre, nullptr, local));
        EXPECT_NEAR(local.x, -100, 1e-2f);
        EXPECT_NEAR(local.y, 100, 1e-2f);
        EXPECT_EQ(eventSystem().raycast(world, padCentre), &pad);
        // Ends the press while its handler still exists, so the next screen's press starts with
        // pointer 0 free.
        eventSystem().pointerUp(world, 0, {900, 200});
        world.destroy(container);
        world.runFrame(0);
    }
}

}  // namespace
}  // namespace uitest
