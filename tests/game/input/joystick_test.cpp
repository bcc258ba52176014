/*
 * Tests the on-screen stick at two levels. The mapping functions are checked as plain arithmetic
 * from a press position to a direction and a knob offset. The fixture then builds a canvas with a
 * container, pad and knob in a loaded scene and sends pointer events to the component, to see
 * where the container goes and what direction is reported. The layout number is set in the match
 * session before the scene loads.
 */
#include <gtest/gtest.h>

#include "game/input/joystick_mapping.h"
#include "game/input/joystick_press_area.h"
#include "game/input/virtualjoystick.h"
#include "game/input/virtualjoystick2.h"
#include "game/match/match_session.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "testkit/game_fixture.h"

namespace {

using game::Virtualjoystick;
using platform::Vec2;
using platform::Vec3;

TEST(JoystickMapping, StandardAndMirroredMappings) {
    const Vec2 size{200, 100};
    struct Case {
        const char* what;
        bool mirrored;
        Vec2 p;
        Vec3 direction;
        Vec2 knob;
    };
    // Positions are fractions of the pad's size, with the centre at (-0.5, 0.5). The standard
    // mapping doubles the distance from the centre and cuts it: x = 0 gives 0.5 * 2 = 1, cut to
    // 0.2, and the knob moves 0.2 * 0.25 * 200 = 10. In the mirrored cases x = 0.25 gives
    // direction 0.5, and the knob goes the other way by 0.5 * 0.5 * 200 = 50.
    const Case cases[] = {
        {"right edge, cut to 0.2", false, {0, 0.5f}, {0.2f, 0, 0}, {0.05f * 200, 0}},
        {"below the limit", false, {-0.45f, 0.5f}, {0.1f, 0, 0}, {0.025f * 200, 0}},
        {"centre", false, {-0.5f, 0.5f}, {0, 0, 0}, {0, 0}},
        {"top, cut to 0.2", false, {-0.5f, 1}, {0, 0, 0.2f}, {0, 0.05f * 100}},
        {"mirrored left edge", true, {0, 0.5f}, {1, 0, 0}, {-0.5f * 200, 0}},
        {"mirrored inside", true, {0.25f, 0.5f}, {0.5f, 0, 0}, {-0.25f * 200, 0}},
    };
    for (const Case& c : cases) {
        game::JoystickReading r = c.mirrored ? game::mirroredMapping(c.p, size, 0.5f)
                                             : game::standardMapping(c.p, size, 0.2f, 0.25f);
        EXPECT_NEAR(r.direction.x, c.direction.x, 1e-5f) << c.what;
        // The vertical axis of the pad goes into z, so y stays exactly zero.
        EXPECT_EQ(r.direction.y, 0) << c.what;
        EXPECT_NEAR(r.direction.z, c.direction.z, 1e-5f) << c.what;
        EXPECT_NEAR(r.knob.x, c.knob.x, 1e-3f) << c.what;
        EXPECT_NEAR(r.knob.y, c.knob.y, 1e-3f) << c.what;
    }
}

class Joystick : public spintest::GameFixture {
  protected:
    platform::GameObject* container = nullptr;
    Virtualjoystick* stick = nullptr;
    game::virtualjoystick2* stick2 = nullptr;

    // Builds the pad in the given layout. stick, stick2 and container are null until this has run,
    // so each test calls it first.
    void build(int layout) {
        game::MatchSession::of(world).joyStickType = layout;
        addAndLoadScene("Pad", [this](platform::World& w) {
            auto& canvasObj = w.createObject("HUD");
            canvasObj.addComponent<platform::Canvas>()->referenceResolution = {1136, 640};
            container = &w.createObject("Container", &canvasObj);
            container->addComponent<platform::RectTransform>()->setSizeDelta({0, 0});
            auto& pad = w.createObject("Joystick", container);
            // The pivot is the pad's lower right corner. Offset by (100, -100) at a size of 200,
            // the pad spans -100 to 100 both ways and is centred on the container, so moving the
            // container to a press puts the ring's centre there.
            auto* rect = pad.addComponent<platform::RectTransform>();
            rect->setAnchors({0.5f, 0.5f}, {1, 0});
            rect->setSizeDelta({200, 200});
            rect->setAnchoredPosition({100, -100});
            pad.addComponent<platform::Image>();
            auto& knob = w.createObject("Knob", &pad);
            knob.addComponent<platform::RectTransform>();
            knob.addComponent<platform::Image>();
            stick = pad.addComponent<Virtualjoystick>();
            stick2 = w.createObject("Second").addComponent<game::virtualjoystick2>();
        });
        runFrames(1);
    }
    // Sets the press position to the same point, so a drag event made here does not carry the
    // earlier press.
    platform::PointerEventData at(Vec2 screen) {
        platform::PointerEventData e;
        e.position = e.pressPosition = screen;
        return e;
    }
};

TEST_F(Joystick, AxisFallbackIsClampedOnTheMainStickOnly) {
    build(2);
    auto& input = platform::inputOf(world);
    EXPECT_EQ(stick->Horizontal(), 0);
    EXPECT_EQ(stick->Vertical(), 0);
    // The horizontal value is beyond the main stick's limit and the vertical one within it, so one
    // is cut to 0.2 and the other passes unchanged. The second stick reports the full 1.0.
    input.setAxis("Horizontal", 1.0f);
    input.setAxis("Vertical", -0.1f);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.2f);
    EXPECT_FLOAT_EQ(stick->Vertical(), -0.1f);
    EXPECT_FLOAT_EQ(stick2->Horizontal(), 1.0f);
}

TEST_F(Joystick, FloatingLayoutJumpsUnderThePressAndReturnsOnRelease) {
    build(2);
    EXPECT_EQ(container->transform().localPosition(), (Vec3{430, -170, 0}));
    stick->onPointerDown(at({900, 200}));
    EXPECT_EQ(container->transform().position(), (Vec3{900, 200, 0}));
    // The press lands on the moved ring's centre: no direction yet.
    EXPECT_NEAR(stick->direction().length(), 0, 1e-4f);
    // The drag ends 500 to the right of the press, far outside the ring, so the reading is the
    // limit and not the distance.
    stick->onDrag(at({1400, 200}));
    EXPECT_NEAR(stick->Horizontal(), 0.2f, 1e-4f);
    stick->onPointerUp(at({1400, 200}));
    // Release must undo both effects of the press: the container's place and the direction.
    EXPECT_EQ(container->transform().localPosition(), (Vec3{430, -170, 0}));
    EXPECT_EQ(stick->direction(), (Vec3{}));
}

TEST_F(Joystick, LeftHandLayoutStaysAtTheLowerLeft) {
    build(0);
    // The same height as in layout 2, with x mirrored from 430 to -430.
    EXPECT_EQ(container->transform().localPosition(), (Vec3{-430, -170, 0}));
    stick->onPointerDown(at({300, 300}));
    // Checked between press and release, as a jump that release undid would not show afterwards.
    EXPECT_EQ(container->transform().localPosition(), (Vec3{-430, -170, 0}));
    stick->onPointerUp(at({300, 300}));
    EXPECT_EQ(container->transform().localPosition(), (Vec3{-430, -170, 0}));
}

}  // namespace
