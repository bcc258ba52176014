// The spinner shop: the arrows along the strip, buying and selecting a
// design, and the coins of the rewarded videos.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "game/frontend/page_motion.h"
#include "game/frontend/spinner_unlock_check.h"
#include "game/frontend/upgrade_page.h"
#include "game/match/match_session.h"
#include "game/progress/store_manager.h"
#include "platform/ui/graphic.h"
#include "tests/scenes/frontend/menu_fixture.h"

namespace {

using game::spinnerUnlockCheck;
using game::upgradePage;

// The tests walk the shop's strip of cards, buy and select designs and collect video rewards, then
// compare the buttons and labels with the store. SetUp goes through the main menu's button, so the
// shop opens as it does for a player. Cards are numbered from 1, as in the stored keys such as s2,
// while the strip position, the price list and the stored selection count from 0. Slides take
// time, so tests that look at a card after pressing an arrow first run 0.6 s.
class ShopTest : public spintest::MenuFixture {
  protected:
    void SetUp() override {
        store().setString("HelpFirstTime", "true");
        load("Menu");
        openShop();
    }
    // Also used to open the shop a second time. The wait lets the opening motion finish before a
    // test presses anything.
    void openShop() {
        press(game::menuPageHandler::mee->changeFidget.get());
        shop = upgradePage::mee.get();
        ASSERT_TRUE(shop && shop->gameObject().activeSelf());
        runSeconds(1);
    }
    // Turns the card number into a child index: card 30 is child 29 of the scroller.
    spinnerUnlockCheck* card(int index) const {
        return shop->scroller->child(index - 1)->getComponent<spinnerUnlockCheck>();
    }
    float alpha(const platform::Ref<platform::GameObject>& button) const {
        return button->getComponent<platform::Image>()->tint.a;
    }
    std::string priceLabel(int index) const {
        return card(index)->BuyBtn->getComponentInChildren<platform::Text>()->text;
    }
    upgradePage* shop = nullptr;
};

TEST_F(ShopTest, ArrowsWalkTheStripAndDimAtItsEnds) {
    EXPECT_EQ(shop->position(), 0);
    EXPECT_FALSE(game::buttonUsable(shop->prevBtn.get()));
    // A dimmed arrow keeps about 0.48 of its opacity (122 / 255), and a usable one has the full 1.
    EXPECT_NEAR(alpha(shop->prevBtn), 122.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(game::buttonUsable(shop->nextBtn.get()));
    EXPECT_EQ(alpha(shop->nextBtn), 1.0f);

    // From position 0, 29 presses reach the last of the 30 cards. The presses come with no frames
    // between them, so the position must count each one without waiting for the slide.
    for (int i = 0; i < 29; ++i)
        press(shop->nextBtn.get());
    runSeconds(0.6);
    EXPECT_EQ(shop->position(), 29);
    // The strip moves left by 1000 units a card: 29 cards give -29000.
    EXPECT_NEAR(shop->scroller->transform().localPosition().x, -29000.0f, 1e-2f);
    EXPECT_FALSE(game::buttonUsable(shop->nextBtn.get()));
    EXPECT_TRUE(game::buttonUsable(shop->prevBtn.get()));
    // A direct call skips the disabled button, so the page itself has to stop at the end.
    shop->nextClick();  // called at the end anyway
    EXPECT_EQ(shop->position(), 29);
    // Only the card in view is shown.
    EXPECT_TRUE(card(30)->gameObject().activeSelf());
    EXPECT_FALSE(card(29)->gameObject().activeSelf());

    // Reopened after closing at the end: back at the start, arrows reset.
    press(shop->backBtn.get());
    openShop();
    EXPECT_EQ(shop->position(), 0);
    EXPECT_NEAR(shop->scroller->transform().localPosition().x, 0.0f, 1e-2f);
    EXPECT_FALSE(game::buttonUsable(shop->prevBtn.get()));
    EXPECT_TRUE(game::buttonUsable(shop->nextBtn.get()));
    EXPECT_EQ(alpha(shop->nextBtn), 1.0f);
}

TEST_F(ShopTest, CardsShowOwnershipAndBuyingNeedsTheWholePrice) {
    EXPECT_TRUE(card(1)->SelectBtn->activeSelf());
    EXPECT_FALSE(card(1)->BuyBtn->activeSelf());
    press(shop->nextBtn.get());
    runSeconds(0.6);
    spinnerUnlockCheck* second = card(2);
    ASSERT_TRUE(second->BuyBtn->activeSelf());
    // The price list counts from 0, so entry 1 belongs to card 2.
    const int price = shop->spinnerPrices[1];
    EXPECT_EQ(priceLabel(2), std::to_string(price));

    // The purse starts empty, so this leaves it exactly one coin short. The single coin added
    // later brings it to the price itself, the smallest sum that buys.
    game::StoreManager::AddCoins(price - 1);
    press(second->BuyBtn.get());
    EXPECT_EQ(game::StoreManager::GetCoins(), price - 1) << "one coin short buys nothing";
    EXPECT_EQ(store().getString("s2", "false"), "false");
    EXPECT_TRUE(second->BuyBtn->activeSelf());

    game::StoreManager::AddCoins(1);
    press(second->BuyBtn.get());
    EXPECT_EQ(game::StoreManager::GetCoins(), 0) << "exactly the price buys the design";
    EXPECT_EQ(store().getString("s2", ""), "true");
    EXPECT_FALSE(second->BuyBtn->activeSelf());
    EXPECT_TRUE(second->SelectBtn->activeSelf());
    EXPECT_EQ(shop->coinsTxt->text, "0");
}

TEST_F(ShopTest, SelectingADesignStoresItAndReturnsToTheMainMenu) {
    // Written after SetUp has opened the shop, so the card must take its ownership from the store
    // later than that, by the time it is in view.
    store().setString("s5", "true");
    for (int i = 0; i < 4; ++i)
        press(shop->nextBtn.get());
    runSeconds(0.6);
    ASSERT_TRUE(card(5)->SelectBtn->activeSelf());
    const int clicks = effectPlays();
    press(card(5)->SelectBtn.get());
    // Card 5 is stored as index 4, although its ownership key is s5.
    EXPECT_EQ(store().getInt("spinner", -1), 4);
    EXPECT_EQ(game::MatchSession::of(world).selectedFidgetIndex, 4);
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_TRUE(game::menuPageHandler::mee->gameObject().activeSelf());
    EXPECT_EQ(effectPlays(), clicks + 2) << "the select button's click and the closing's";
}

TEST_F(ShopTest, SelectingUnderAnotherPopupStoresButKeepsTheShopOpen) {
    platform::GameObject& other = world.createObject("OtherPopup");
    game::BackButton::Instance()->Add(other);
    // Selecting stores the design first and then tries to close the shop; the closing is what the
    // other popup holds back. The fallback of -1 below shows that index 0 was really written.
    card(1)->selectSpinner();
    EXPECT_EQ(store().getInt("spinner", -1), 0);
    EXPECT_TRUE(shop->gameObject().activeSelf());
}

TEST_F(ShopTest, RewardedVideosPayRisingCoinsUpToTheCap) {
    EXPECT_EQ(shop->videoEarnCoinsTxt->text, "1.0 k");
    // A video pays the amount that was on the label, then the label moves to the next one. The
    // first pays 1000 and leaves 1.1 k; the sixth pays 1500, for 7500 coins in all, and the label
    // stays at 1.5 k.
    const std::vector<int> pays = {1000, 1100, 1200, 1300, 1400, 1500, 1500};
    const std::vector<std::string> labels = {"1.1 k", "1.2 k", "1.3 k", "1.4 k",
                                             "1.5 k", "1.5 k", "1.5 k"};
    int expected = 0;
    for (size_t i = 0; i < pays.size(); ++i) {
        shop->videoreward();
        expected += pays[i];
        EXPECT_EQ(game::StoreManager::GetCoins(), expected) << "video " << i + 1;
        EXPECT_EQ(shop->videoEarnCoinsTxt->text, labels[i]) << "video " << i + 1;
        EXPECT_EQ(shop->coinsTxt->text, std::to_string(expected));
    }
    EXPECT_EQ(store().getFloat("VideoCoins", 0), 1500.0f);
}

// A stored reward the shop cannot pay as it is: held at the nearer end of
// its range, or the first amount when it is not a number at all. The store
// keeps what it held until a reward writes the next amount.
TEST_F(ShopTest, AStoredRewardOutOfItsRangeIsPaidWithinIt) {
    struct Case {
        float stored;
        const char* label;
        int paid;
    };
    // Either infinity falls back to the first amount, so the positive one does not pay the cap.
    // Finite values are clamped: 3e9, which is beyond a 32-bit int, pays 1500 and -5 pays 1000. A
    // value inside the range is paid as it stands, even between the usual steps of 100.
    const Case cases[] = {
        {std::numeric_limits<float>::infinity(), "1.0 k", 1000},
        {-std::numeric_limits<float>::infinity(), "1.0 k", 1000},
        {3e9f, "1.5 k", 1500},
        {-5, "1.0 k", 1000},
        {1250, "1.25 k", 1250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The store carries over from case to case, so the purse is set back to a known 100 each
        // time.
        store().setInt("STORECOINS", 100);
        store().setFloat("VideoCoins", c.stored);
        shop->open();  // the label is set as the shop opens
        EXPECT_EQ(shop->videoEarnCoinsTxt->text, c.label);
        EXPECT_EQ(store().getFloat("VideoCoins", 0), c.stored) << "reading changes nothing";
        shop->videoreward();
        EXPECT_EQ(game::StoreManager::GetCoins(), 100 + c.paid);
        // The next amount grows from what was paid, not from what was stored: -5 pays 1000 and
        // stores 1100, 1250 stores 1350, and 1500 stays at the cap.
        EXPECT_EQ(store().getFloat("VideoCoins", 0), std::min(c.paid + 100, 1500));
    }
}

}  // namespace
