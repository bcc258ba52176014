// The joystick on the real match screen, pressed through the event system
// as a finger would press it (the headless screen is 1920 x 1080, y up).
#include <gtest/gtest.h>

#include "game/input/joystick_press_area.h"
#include "game/input/virtualjoystick.h"
#include "game/match/match_session.h"
#include "platform/ui/event_system.h"
#include "testkit/game_match_fixture.h"

namespace {

using game::Virtualjoystick;
using platform::Vec2;
using platform::Vec3;

}  // namespace

class JoystickOnTheMatchScreen : public spintest::MatchFixture {
  protected:
    platform::GameObject& container() { return *Virtualjoystick::mee->gameObject().parent(); }
    void press(Vec2 at) { platform::eventSystemOf(world).pointerDown(world, 1, at); }
    void drag(Vec2 at) { platform::eventSystemOf(world).pointerMove(world, 1, at); }
    void release(Vec2 at) { platform::eventSystemOf(world).pointerUp(world, 1, at); }
};

TEST_F(JoystickOnTheMatchScreen, FloatingStickComesUnderAPressOnTheFreeScreenAndSteersFromThere) {
    loadMatch();
    runFrames(1);
    const Vec3 rest = container().transform().localPosition();
    press({400, 540});
    EXPECT_EQ(container().transform().position(), (Vec3{400, 540, 0}));
    EXPECT_NEAR(Virtualjoystick::mee->direction().length(), 0, 1e-4f);
    drag({700, 540});
    EXPECT_NEAR(Virtualjoystick::mee->Horizontal(), 0.2f, 1e-4f);
    release({700, 540});
    EXPECT_EQ(container().transform().localPosition(), rest);
    EXPECT_EQ(Virtualjoystick::mee->direction(), (Vec3{}));
}

TEST_F(JoystickOnTheMatchScreen, ButtonsLeaderboardAndFixedLayoutsKeepTheirPresses) {
    struct Case {
        const char* what;
        int layout;
        Vec2 at;
        bool pauses;
    };
    const Case cases[] = {
        {"the pause button", 2, {84, 1000}, true},
        {"the leaderboard", 2, {1750, 900}, false},
        {"free screen, left-hand layout", 0, {900, 540}, false},
        {"free screen, right-hand layout", 1, {900, 540}, false},
    };
    for (const Case& c : cases) {
        game::MatchSession::of(world).joyStickType = c.layout;
        loadMatch();
        runFrames(1);
        const Vec3 rest = container().transform().localPosition();
        press(c.at);
        release(c.at);
        runFrames(1);
        EXPECT_EQ(container().transform().localPosition(), rest) << c.what;
        EXPECT_EQ(Virtualjoystick::mee->direction(), (Vec3{})) << c.what;
        EXPECT_EQ(match().pausePop->activeSelf(), c.pauses) << c.what;
    }
}

// Two fingers at once: the one that took the stick keeps it; the other's
// press, drag and release on free screen or on the ring itself move nothing.
TEST_F(JoystickOnTheMatchScreen, TheFingerThatTookTheStickKeepsItUntilItLifts) {
    auto& events = platform::eventSystemOf(world);
    for (int layout : {2, 0, 1}) {
        game::MatchSession::of(world).joyStickType = layout;
        loadMatch();
        runFrames(1);
        const Vec3 rest = container().transform().localPosition();
        const Vec3 ring = Virtualjoystick::mee->transform().position();
        // The first finger: on free screen for the floating stick, on the
        // ring for the fixed ones; then it drags to the right.
        const Vec2 first = layout == 2 ? Vec2{400, 540} : Vec2{ring.x, ring.y};
        events.pointerDown(world, 1, first);
        events.pointerMove(world, 1, first + Vec2{300, 0});
        const Vec3 held = container().transform().position();
        const float steer = Virtualjoystick::mee->Horizontal();
        ASSERT_GT(steer, 0.1f) << layout;
        // The second finger, on free screen and then on the ring, drags left
        // and down and lifts.
        for (const Vec2 second : {Vec2{1000, 700}, Vec2{ring.x, ring.y}}) {
            events.pointerDown(world, 2, second);
            events.pointerMove(world, 2, second + Vec2{-300, -200});
            runFrames(1);
            EXPECT_EQ(container().transform().position(), held) << layout;
            EXPECT_EQ(Virtualjoystick::mee->Horizontal(), steer) << layout;
            events.pointerUp(world, 2, second + Vec2{-300, -200});
            runFrames(1);
            EXPECT_EQ(Virtualjoystick::mee->Horizontal(), steer) << layout;
        }
        // The first finger still steers, and its lift lets the stick go.
        events.pointerMove(world, 1, first + Vec2{0, 300});
        EXPECT_GT(Virtualjoystick::mee->Vertical(), 0.1f) << layout;
        events.pointerUp(world, 1, first + Vec2{0, 300});
        EXPECT_EQ(container().transform().localPosition(), rest) << layout;
        EXPECT_EQ(Virtualjoystick::mee->direction(), (Vec3{})) << layout;
    }
}

// A press that ends where the stick cannot hear it (the match screen hidden
// under a popup, say) does not leave the stick held by a finger long gone.
TEST_F(JoystickOnTheMatchScreen, APressEndedOutOfReachLetsTheStickGo) {
    loadMatch();
    runFrames(1);
    auto& events = platform::eventSystemOf(world);
    events.pointerDown(world, 1, {400, 540});
    events.pointerMove(world, 1, {700, 540});
    ASSERT_NEAR(Virtualjoystick::mee->Horizontal(), 0.2f, 1e-4f);
    platform::GameObject& area = world.findObjectOfType<game::JoystickPressArea>()->gameObject();
    area.setActive(false);
    events.pointerUp(world, 1, {700, 540});
    area.setActive(true);
    runFrames(1);
    EXPECT_EQ(Virtualjoystick::mee->direction(), (Vec3{}));
    // And the next finger gets it.
    events.pointerDown(world, 3, {400, 540});
    events.pointerMove(world, 3, {400, 840});
    EXPECT_NEAR(Virtualjoystick::mee->Vertical(), 0.2f, 1e-4f);
}
