// The front end end to end, headless: from the program's start through the
// menu to a match and back, the counters that open the shop and the offer,
// the big start a watched video buys, and the pause on an interruption.
#include <gtest/gtest.h>

#include <string>

#include "game/frontend/result_page.h"
#include "game/frontend/start_page.h"
#include "game/frontend/upgrade_page.h"
#include "game/frontend/watch_video_pop2.h"
#include "game/match/match_session.h"
#include "game/rewards/video_card_player.h"
#include "game/spinners/player_controller.h"
#include "platform/input/input.h"
#include "platform/system/application.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "tests/scenes/frontend/menu_fixture.h"

namespace {

using game::GameManager;
using game::menuPageHandler;

class FlowTest : public spintest::MenuFixture {
  protected:
    bool shown(const platform::Component* c) const {
        return c && c->gameObject().activeInHierarchy();
    }
    void playWithName(const std::string& name, bool online) {
        menuPageHandler* menu = menuPageHandler::mee.get();
        ASSERT_TRUE(shown(menu));
        menu->nameEntryObj->setText(name);
        press((online ? menu->playOnlineBtn : menu->playAIBtn).get());
        runFrames(1);
    }
    // Quits the running match through the pause popup and goes back to the
    // menu from the result page; returns the final size the match reported.
    int quitMatchToMenu() {
        EXPECT_EQ(world.sceneName(), "InGame");
        runSeconds(2);
        GameManager::mee->pauseClick();
        GameManager::mee->pauseYesClick();
        const int finalSize = game::MatchSession::of(world).myPlayerMass;
        runSeconds(1);
        EXPECT_TRUE(shown(game::ResultPage::mee.get()));
        game::ResultPage::mee->playClick();
        runFrames(2);
        EXPECT_EQ(world.sceneName(), "Menu");
        return finalSize;
    }
    int totalMass() const {
        int sum = 0;
        for (auto& body : GameManager::mee->myPlayerList)
            sum += body->getComponent<game::playerController>()->mass;
        return sum;
    }
    // Runs frames until the scene has loaded: its objects are created, and
    // their first frame has not run yet.
    void runUntilScene(const std::string& name, double limitSeconds) {
        for (double t = 0; world.sceneName() != name && t < limitSeconds; t += 1.0 / 60)
            runFrames(1);
        ASSERT_EQ(world.sceneName(), name);
    }
    int bodyMass(size_t i) const {
        return GameManager::mee->myPlayerList.at(i)->getComponent<game::playerController>()->mass;
    }
};

TEST_F(FlowTest, FromTheSplashToAMatchAndBackWithTheScoresShown) {
    load("Splash");
    runSeconds(2.8);
    EXPECT_EQ(world.sceneName(), "Splash");
    runSeconds(0.4);
    ASSERT_EQ(world.sceneName(), "Menu");
    ASSERT_TRUE(shown(game::startPage::mee.get()));
    press(game::startPage::mee->conquerBtn.get());
    runFrames(1);

    playWithName("Al", true);
    EXPECT_EQ(world.sceneName(), "Menu") << "a name of 2 characters starts nothing";
    EXPECT_FALSE(store().hasKey("myName"));
    playWithName("Ana", true);
    ASSERT_EQ(world.sceneName(), "InGame");
    EXPECT_TRUE(game::MatchSession::of(world).isForceOfflineMode);
    EXPECT_EQ(store().getString("myName", ""), "Ana");

    const int finalSize = quitMatchToMenu();
    menuPageHandler* menu = menuPageHandler::mee.get();
    ASSERT_TRUE(shown(menu)) << "one finished match: no shop yet";
    EXPECT_EQ(menu->nameEntryObj->text, "Ana");
    EXPECT_EQ(menu->finalScore->text, "Your final size was: " + std::to_string(finalSize));
    EXPECT_EQ(menu->bestScore->text, "Your best size ever was: " + std::to_string(finalSize));
    EXPECT_EQ(game::MatchSession::of(world).myPlayerMass, 0);

    // After the second finished match the shop opens by itself.
    playWithName("Ana", false);
    EXPECT_FALSE(game::MatchSession::of(world).isForceOfflineMode);
    quitMatchToMenu();
    EXPECT_TRUE(shown(game::upgradePage::mee.get()));
    EXPECT_FALSE(shown(menuPageHandler::mee.get()));
    EXPECT_EQ(store().getInt("playedCountForUpgrade", -1), 0);
}

TEST_F(FlowTest, ThirdMatchOffersAVideoAndAWatchedOneStartsBig) {
    store().setString("HelpFirstTime", "true");
    store().setInt("playedCountForVideo", 3);
    load("Menu");
    playWithName("Bea", false);
    EXPECT_EQ(world.sceneName(), "Menu");
    ASSERT_TRUE(shown(game::watchVideoPop2::mee.get()));
    EXPECT_EQ(store().getInt("playedCountForVideo", -1), 0);
    EXPECT_EQ(store().getString("myName", ""), "Bea");
    EXPECT_FALSE(game::MatchSession::of(world).isForceOfflineMode);

    runSeconds(1);
    press(game::watchVideoPop2::mee->yesBtn.get());
    runUntilScene("InGame", 7);
    ASSERT_EQ(GameManager::mee->myPlayerList.size(), 1u);
    EXPECT_EQ(bodyMass(0), 25) << "the body takes the big start at its creation";
    EXPECT_FALSE(game::MatchSession::of(world).startWithBigSize) << "and consumes it";
    runFrames(1);
    ASSERT_EQ(GameManager::mee->myPlayerList.size(), 2u);
    // The first split: 13 stays, 12 glide away (and may not eat until ready).
    EXPECT_GE(bodyMass(0), 13);
    EXPECT_EQ(bodyMass(1), 12);
}

TEST_F(FlowTest, DecliningTheOfferStartsANormalMatch) {
    store().setString("HelpFirstTime", "true");
    store().setInt("playedCountForVideo", 3);
    load("Menu");
    playWithName("Cid", true);
    runSeconds(1);
    press(game::watchVideoPop2::mee->noBtn.get());
    runUntilScene("InGame", 1);
    runFrames(1);
    EXPECT_EQ(store().getInt("playedCountForVideo", -1), 0);
    EXPECT_FALSE(game::MatchSession::of(world).startWithBigSize);
    EXPECT_LT(totalMass(), 25);
}

TEST_F(FlowTest, LosingFocusOrPressingBackPausesTheMatchOnceAndBackAgainResumes) {
    load("InGame");
    runSeconds(1);
    auto& app = platform::applicationOf(world);
    app.setFocus(false);
    runFrames(1);
    EXPECT_TRUE(GameManager::mee->pausePop->activeSelf());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    app.setFocus(true);
    runFrames(1);
    EXPECT_TRUE(GameManager::mee->pausePop->activeSelf()) << "regaining focus does not resume";

    GameManager::mee->pauseNoClick();
    ASSERT_EQ(world.time().timeScale, 1.0f);
    auto& input = platform::inputOf(world);
    input.setBackPressed(true);
    runFrames(1);
    input.setBackPressed(false);
    EXPECT_TRUE(GameManager::mee->pausePop->activeSelf());
    EXPECT_EQ(world.time().timeScale, 0.0f);

    // Back on the open popup closes it, as back closes the top popup in the menu.
    runFrames(1);
    input.setBackPressed(true);
    runFrames(1);
    input.setBackPressed(false);
    EXPECT_FALSE(GameManager::mee->pausePop->activeSelf());
    EXPECT_EQ(world.time().timeScale, 1.0f);
    runFrames(1);
    EXPECT_FALSE(GameManager::mee->pausePop->activeSelf()) << "one press, one change";
}

}  // namespace
