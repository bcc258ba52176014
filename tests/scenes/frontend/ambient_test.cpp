// The splash's small components: the frame-rate label, the one-turn
// rotation, the pulse, and the wandering menu spinner.
#include <gtest/gtest.h>

#include <cmath>

#include "game/frontend/fps_display.h"
#include "game/frontend/menu_fidget_move.h"
#include "game/frontend/rotate.h"
#include "game/frontend/tween_loop.h"
#include "platform/core/log.h"
#include "platform/physics/collider2d.h"
#include "platform/render/gui.h"
#include "platform/system/application.h"
#include "platform/ui/graphic.h"
#include "tests/scenes/frontend/menu_fixture.h"

namespace {

// Each fixture test builds a small scene in code or loads the menu, steps the world by frames or
// simulated seconds, and compares transforms, tints or labels with values that follow from the
// component's timing. The scene lambdas store raw pointers to the objects they create, and the
// test body reads them back once the scene is loaded. The label's text format is checked apart
// from this, with no world at all.
class AmbientTest : public spintest::MenuFixture {};

TEST(FPSDisplayText, FormatsTheSmoothedFrameTime) {
    struct Case {
        float dt;
        const char* text;
    };
    // A frame time of zero has no rate, so dashes stand where 1 / dt would divide by zero. 1/60 s
    // is 16.67 ms, rounded to one decimal.
    const Case cases[] = {
        {1.0f / 60, "16.7 ms (60 fps)"}, {0.1f, "100.0 ms (10 fps)"}, {0.0f, "0.0 ms (-- fps)"}};
    for (const Case& c : cases)
        EXPECT_EQ(game::FPSDisplay::labelText(c.dt), c.text);
}

TEST_F(AmbientTest, FrameRateLabelSetsTheTargetAndSmoothsTowardTheFrameTime) {
    game::FPSDisplay* fps = nullptr;
    addAndLoadScene("Fps", [&](platform::World& w) {
        fps = w.createObject("Fps").addComponent<game::FPSDisplay>();
    });
    EXPECT_EQ(platform::applicationOf(world).targetFrameRate, 100);
    EXPECT_EQ(platform::applicationOf(world).vSyncCount, 0);
    // Two seconds of equal frames give the smoothing time to settle within 0.1 ms of the true
    // frame time.
    runFrames(120);
    EXPECT_NEAR(fps->smoothedDeltaTime(), 1.0f / 60, 1e-4f);
}

// The label is for whoever measures the program: a player's run (a release
// build at the default message level) never shows it, and the run's first
// frame, which has no frame before it to time, is a player's in every run.
TEST_F(AmbientTest, FrameRateLabelIsDrawnOnlyWhenDebugMessagesAreAskedFor) {
    addAndLoadScene(
        "Fps", [&](platform::World& w) { w.createObject("Fps").addComponent<game::FPSDisplay>(); });
    // Clears the collected labels, runs exactly one frame and searches what it drew. Every call
    // advances the world, so the order of the expectations below matters.
    auto drawsLabel = [&] {
        auto& gui = platform::guiOf(world);
        gui.clear();
        runFrames(1);
        for (const auto& l : gui.labels())
            if (l.text.find("fps") != std::string::npos) return true;
        return false;
    };
    platform::log::setSystemLevel(platform::log::Level::Debug);
    // Loading must not have run a frame yet, or the first call below would not see the run's first
    // frame.
    ASSERT_EQ(world.time().frameCount, 0);
    EXPECT_FALSE(drawsLabel());
    EXPECT_TRUE(drawsLabel());
    platform::log::setSystemLevel(platform::log::Level::Info);
#ifdef NDEBUG
    EXPECT_FALSE(drawsLabel());
#else
    EXPECT_TRUE(drawsLabel());
#endif
    // The level is set outside the world, so a fresh world in the next test would not undo it.
    platform::log::resetLevels();
}

TEST_F(AmbientTest, RotateMakesOneNegativeTurnIn15SecondsAndRests) {
    platform::GameObject* obj = nullptr;
    addAndLoadScene("Turn", [&](platform::World& w) {
        obj = &w.createObject("Logo");
        obj->transform().setLocalEulerAngles({0, 0, 30});
        obj->addComponent<game::Rotate>();
    });
    // Half of the 15 s turn: from 30 degrees down by 180 to about -150.
    runSeconds(7.5);
    EXPECT_NEAR(obj->transform().worldRotationZ(), 30 - 180, 2.0f);
    runSeconds(9);
    // After 16.5 s the turn is over. Comparing sine and cosine lets 30 and -330 degrees count as
    // the same angle.
    const float z = obj->transform().worldRotationZ() * platform::kDegToRad;
    EXPECT_NEAR(std::cos(z), std::cos(30 * platform::kDegToRad), 1e-4f);
    EXPECT_NEAR(std::sin(z), std::sin(30 * platform::kDegToRad), 1e-4f);
}

TEST_F(AmbientTest, PulseRestartsFromItsCreationScaleInWhite) {
    platform::GameObject* obj = nullptr;
    platform::Image* image = nullptr;
    addAndLoadScene("Pulse", [&](platform::World& w) {
        obj = &w.createObject("Badge");
        obj->transform().setLocalScale({2, 2, 1});
        image = obj->addComponent<platform::Image>();
        auto* loop = obj->addComponent<game::TweenLoop>();
        loop->needColor = true;
        loop->colr = {1, 0, 0, 1};
    });
    // One swing takes 1.5 s and grows the scale by a tenth, from 2 to 2.2.
    runSeconds(1.5);
    EXPECT_NEAR(obj->transform().localScale().x, 2.2f, 0.02f);
    EXPECT_LT(image->tint.g, 0.1f) << "the colour swings to the tint";
    runSeconds(1.5);
    EXPECT_NEAR(obj->transform().localScale().x, 2.0f, 0.02f) << "and back, ping-pong";
    // Stops partway through a swing, so that scale and tint are off their start values. No frame
    // runs after the reactivation, so the reset has to happen within setActive itself.
    runSeconds(0.7);
    obj->setActive(false);
    obj->setActive(true);
    EXPECT_EQ(obj->transform().localScale(), (platform::Vec3{2, 2, 1}));
    EXPECT_EQ(image->tint, (platform::Color{1, 1, 1, 1}));
}

TEST_F(AmbientTest, WanderingSpinnersKeepTheirWaypointsInBounds) {
    store().setString("HelpFirstTime", "true");
    load("Menu");
    auto movers = world.findObjectsOfType<game::MenuFidgetMove>();
    ASSERT_FALSE(movers.empty());
    platform::Vec3 start = movers[0]->transform().position();
    // The waypoint is sampled every half second for 20 s. Two jumps between samples count as one,
    // so this is a lower bound. Only the first spinner's jumps are counted, while the bounds are
    // checked for all of them.
    int jumps = 0;
    platform::Vec3 lastWaypoint = movers[0]->dummyCube->transform().position();
    for (int i = 0; i < 40; ++i) {
        runSeconds(0.5);
        for (auto* m : movers) {
            const platform::Vec3 p = m->dummyCube->transform().position();
            EXPECT_GE(p.x, -10);
            EXPECT_LE(p.x, 10);
            EXPECT_GE(p.y, -6);
            EXPECT_LE(p.y, 6);
            EXPECT_EQ(p.z, 0);
        }
        const platform::Vec3 w = movers[0]->dummyCube->transform().position();
        if (!(w == lastWaypoint)) ++jumps;
        lastWaypoint = w;
    }
    EXPECT_GE(jumps, 5) << "each arrival sends the waypoint elsewhere";
    EXPECT_FALSE(movers[0]->transform().position() == start);
}

// The waypoint here has no collider, so the spinner's arrival touches nothing that could send the
// waypoint elsewhere.
TEST_F(AmbientTest, WaypointWithoutATriggerLeavesTheSpinnerRestingOnIt) {
    platform::GameObject* mover = nullptr;
    addAndLoadScene("Rest", [&](platform::World& w) {
        platform::GameObject& waypoint = w.createObject("Waypoint");
        waypoint.transform().setPosition({5, 3, 0});
        mover = &w.createObject("Spinner");
        mover->addComponent<platform::CircleCollider2D>();
        mover->addComponent<platform::Rigidbody2D>();
        mover->addComponent<game::MenuFidgetMove>()->dummyCube = &waypoint;
    });
    runSeconds(1);
    EXPECT_NEAR(mover->transform().position().x, 2.5f, 0.2f) << "a 2 s trip, linear";
    // Four seconds in all, twice the length of the trip: the spinner must neither overshoot nor
    // set off again.
    runSeconds(3);
    EXPECT_NEAR(mover->transform().position().x, 5, 1e-3f);
    EXPECT_NEAR(mover->transform().position().y, 3, 1e-3f);
}

}  // namespace
