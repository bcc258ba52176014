// What the menu scene shows first, by the stored counters, and the first
// start's path from the introduction to the main menu.
#include <gtest/gtest.h>

#include "game/frontend/menu_page_handler.h"
#include "game/frontend/start_page.h"
#include "game/frontend/upgrade_page.h"
#include "game/match/match_session.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "tests/scenes/frontend/menu_fixture.h"

namespace {

using game::menuPageHandler;
using game::startPage;
using game::upgradePage;

class StartPageTest : public spintest::MenuFixture {};

bool shown(const platform::Component* c) {
    return c && c->gameObject().activeInHierarchy();
}

TEST_F(StartPageTest, DecidesWhatTheMenuSceneShowsFirst) {
    // The very first start is the next test; here the introduction was seen.
    struct Case {
        int sinceShop;  // "playedCountForUpgrade"
        int played;     // "playedCount"
        bool start, menu, shop;
        int sinceShopAfter;
    };
    const Case cases[] = {
        {0, 0, false, true, false, 0},
        {2, 2, false, false, true, 0},  // after the second match ever
        {2, 7, false, true, false, 2},  // 2 since the shop, but not the second match
        {5, 9, false, false, true, 0},  // five more matches
        {4, 9, false, true, false, 4},
        {6, 9, false, true, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sinceShop " << c.sinceShop << " played " << c.played);
        store().setString("HelpFirstTime", "true");
        store().setInt("playedCountForUpgrade", c.sinceShop);
        store().setInt("playedCount", c.played);
        load("Menu");
        EXPECT_EQ(shown(startPage::mee.get()), c.start);
        EXPECT_EQ(shown(menuPageHandler::mee.get()), c.menu);
        EXPECT_EQ(shown(upgradePage::mee.get()), c.shop);
        EXPECT_EQ(store().getInt("playedCountForUpgrade", -1), c.sinceShopAfter);
        EXPECT_EQ(store().getString("HelpFirstTime", ""), "true");
        EXPECT_EQ(game::MatchSession::of(world).levelNumber, c.played);
    }
}

TEST_F(StartPageTest, FirstStartIntroductionLeadsToTheMainMenu) {
    load("Menu");
    startPage* start = startPage::mee.get();
    ASSERT_TRUE(shown(start));
    // Not seen yet: a first start left here (quit, or the menu scene loaded
    // again) shows the introduction again.
    runSeconds(1.5);
    EXPECT_FALSE(store().hasKey("HelpFirstTime"));
    load("Menu");
    start = startPage::mee.get();
    ASSERT_TRUE(shown(start));
    // The introduction springs in: the conquer button grows from nothing after 0.7 s.
    EXPECT_EQ(start->conquerBtn->transform().localScale().x, 0.0f);
    runSeconds(1.5);
    EXPECT_NEAR(start->conquerBtn->transform().localScale().x, 1.0f, 1e-3f);

    press(start->conquerBtn.get());
    EXPECT_EQ(store().getString("HelpFirstTime", ""), "true");
    EXPECT_FALSE(shown(start));
    menuPageHandler* menu = menuPageHandler::mee.get();
    ASSERT_TRUE(shown(menu));
    runFrames(1);
    EXPECT_EQ(menu->nameEntryObj->text, "");
    EXPECT_EQ(menu->finalScore->text, "Your final size was: 0");
    EXPECT_EQ(menu->bestScore->text, "Your best size ever was: 0");
    // The first menu loads the sound settings: both on, and stored.
    EXPECT_EQ(store().getInt("skey", -1), 1);
    EXPECT_EQ(store().getInt("mkey", -1), 1);
}

TEST_F(StartPageTest, ShopOpenedByItselfLeavesTheMenuUnstartedUntilItCloses) {
    store().setString("HelpFirstTime", "true");
    store().setInt("playedCountForUpgrade", 2);
    store().setInt("playedCount", 2);
    game::MatchSession::of(world).myPlayerMass = 12;
    load("Menu");
    ASSERT_TRUE(shown(upgradePage::mee.get()));
    EXPECT_EQ(game::MatchSession::of(world).myPlayerMass, 12)
        << "the main menu has not started yet";
    runSeconds(1);
    press(upgradePage::mee->backBtn.get());
    runFrames(1);
    menuPageHandler* menu = menuPageHandler::mee.get();
    ASSERT_TRUE(shown(menu));
    EXPECT_EQ(menu->finalScore->text, "Your final size was: 12");
    EXPECT_EQ(menu->bestScore->text, "Your best size ever was: 12");
    EXPECT_EQ(game::MatchSession::of(world).myPlayerMass, 0);
}

}  // namespace
