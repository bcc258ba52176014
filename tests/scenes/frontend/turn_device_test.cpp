// An upright screen gets the turn-your-device screen over every scene: it
// takes every press, and a match under it pauses.
#include <gtest/gtest.h>

#include <string>

#include "game/frontend/turn_device_prompt.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "tests/scenes/frontend/menu_fixture.h"

namespace {

// The tests change the screen's size under a running scene and check whether the prompt shows,
// what a press would hit, and what happens to a match. The helper that turns the screen also lays
// the canvases out again and runs a frame, so the checks after it see the new shape.
class TurnDevice : public spintest::MenuFixture {
  protected:
    void turn(int width, int height) {
        auto& screen = platform::screenOf(world);
        screen.width = width;
        screen.height = height;
        std::vector<platform::Canvas*> canvases;
        platform::layoutCanvases(world, canvases);
        runFrames(1);
    }
    bool promptShown() {
        auto* prompt = world.findObjectOfType<game::TurnDevicePrompt>();
        return prompt && prompt->panel->activeInHierarchy();
    }
    // Climbs from the element hit by the raycast through its parents; finding the prompt on the
    // way means it took the press. A point that hits nothing counts as reaching the game.
    bool pressReachesTheGame(platform::Vec2 at) {
        for (platform::GameObject* o = platform::eventSystemOf(world).raycastElement(world, at); o;
             o = o->parent())
            if (o->getComponent<game::TurnDevicePrompt>()) return false;
        return true;
    }
};

TEST_F(TurnDevice, AnUprightScreenCoversEverySceneAndTakesItsPresses) {
    store().setString("HelpFirstTime", "true");
    for (const std::string scene : {"Splash", "Menu", "InGame"}) {
        // Back to a wide screen before each load, as the round before ended on a square one.
        turn(1920, 1080);
        load(scene);
        runSeconds(1);
        EXPECT_FALSE(promptShown()) << scene;
        turn(1080, 1920);
        EXPECT_TRUE(promptShown()) << scene;
        EXPECT_FALSE(pressReachesTheGame({540, 200})) << scene;
        EXPECT_FALSE(pressReachesTheGame({540, 1000})) << scene;
        turn(1080, 1080);
        EXPECT_FALSE(promptShown()) << scene << ": a square screen still plays";
    }
}

TEST_F(TurnDevice, AMatchUnderThePromptPausesAndWaitsForThePlayer) {
    load("InGame");
    runSeconds(1);
    turn(1080, 1920);
    EXPECT_TRUE(game::GameManager::mee->pausePop->activeSelf());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    turn(1920, 1080);
    EXPECT_FALSE(promptShown());
    // Turning back hides the prompt only. The pause popup stays and the time scale is still 0, so
    // the match cannot run on before the player is ready.
    EXPECT_TRUE(game::GameManager::mee->pausePop->activeSelf()) << "the player resumes";
    EXPECT_EQ(world.time().timeScale, 0.0f);
}

}  // namespace
