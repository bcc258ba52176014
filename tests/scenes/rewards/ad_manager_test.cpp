// The rewards manager: one per run, the run counter, the reward handed to
// the page that asked, the game's own video card, and the store links.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "game/frontend/upgrade_page.h"
#include "game/frontend/watch_video_pop2.h"
#include "game/progress/store_manager.h"
#include "game/rewards/ad_manager.h"
#include "game/rewards/store_links.h"
#include "game/rewards/video_card_player.h"
#include "platform/input/input.h"
#include "platform/system/application.h"
#include "tests/scenes/frontend/menu_fixture.h"

namespace {

using game::AdManager;

// Loads the menu and picks up the run's manager and its video player before each test. A fatal
// assertion here makes GoogleTest skip the test body, so the bodies use both pointers without
// checking them.
class AdManagerTest : public spintest::MenuFixture {
  protected:
    void SetUp() override {
        store().setString("HelpFirstTime", "true");
        load("Menu");
        ads = AdManager::Instance();
        ASSERT_NE(ads, nullptr);
        // The cast gives null if the manager holds another kind of video service, and the
        // assertion below then stops the test.
        player = dynamic_cast<game::VideoCardPlayer*>(ads->videoService());
        ASSERT_NE(player, nullptr);
    }
    AdManager* ads = nullptr;
    game::VideoCardPlayer* player = nullptr;
};

TEST_F(AdManagerTest, OnePerRunAndTheRunCounterCountsRunsNotSceneLoads) {
    // The default of -1 tells a key that was never written from one stored as 0, which matters for
    // the rate click on the next line.
    EXPECT_EQ(store().getInt("sessioncount", -1), 1);
    EXPECT_EQ(store().getInt("Rateclick", -1), 0);
    load("Menu");
    load("Menu");
    EXPECT_EQ(world.findObjectsOfType<AdManager>().size(), 1u);
    EXPECT_EQ(AdManager::Instance(), ads);
    EXPECT_EQ(store().getInt("sessioncount", -1), 1);

    // A copy placed by a scene anyway destroys itself at creation.
    addAndLoadScene("WithCopy",
                    [](platform::World& w) { w.createObject("Copy").addComponent<AdManager>(); });
    runFrames(1);
    EXPECT_EQ(world.findObjectsOfType<AdManager>().size(), 1u);
    EXPECT_EQ(store().getInt("sessioncount", -1), 1);
}

// Kept apart from AdManagerTest, whose SetUp already loads the menu: the run would be counted
// before a test could store its own starting value.
class AdManagerAtTheLimit : public spintest::MenuFixture {};

TEST_F(AdManagerAtTheLimit, TheRunCounterStopsAtTheLargestInt) {
    store().setString("HelpFirstTime", "true");
    // Stored before the first load, since that load counts the run. One more than INT_MAX would be
    // signed overflow, which is undefined in C++.
    store().setInt("sessioncount", INT_MAX);
    load("Menu");
    EXPECT_EQ(store().getInt("sessioncount", 0), INT_MAX);
}

// Each pass builds a backend and a world of its own and destroys them at its end, so only the data
// folder carries the count from 1 to 2.
TEST(AdManagerRuns, SessionCountGrowsByOnePerProgramRun) {
    // The process id keeps test programs running side by side out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("spin_sessions_" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would make the first count higher than
    // 1.
    std::filesystem::remove_all(folder);
    for (int run = 1; run <= 2; ++run) {
        platform::HeadlessBackend backend;
        platform::World world;
        platform::World::Running running(world);
        world.setBackend(&backend);
        game::ServicesConfig config;
        config.dataFolder = folder.string();
        game::attachServices(world, config);
        game::registerScenes(world);
        ASSERT_TRUE(world.loadScene("Menu"));
        // loadScene only asks for the scene; the load is carried out here.
        world.applyPendingSceneLoad();
        platform::runFrames(world, 1);
        EXPECT_EQ(world.service<platform::KeyValueStore>().getInt("sessioncount", -1), run);
    }
    std::filesystem::remove_all(folder);
}

// The shop's reward is still pending when the second video is asked for. The new request replaces
// it, so the finished video pays the big start alone and the coins stay at 0.
TEST_F(AdManagerTest, ShopVideoClosedEarlyThenOfferVideoWatchedStartsBigWithNoCoins) {
    press(game::menuPageHandler::mee->changeFidget.get());
    press(game::upgradePage::mee->watchVideoBtn.get());
    EXPECT_EQ(ads->rewardType, AdManager::kShopCoins);
    ASSERT_TRUE(player->playing());
    EXPECT_TRUE(player->card->activeSelf());
    runSeconds(2);
    player->closeEarly();
    EXPECT_FALSE(player->card->activeSelf());
    EXPECT_EQ(ads->rewardType, AdManager::kShopCoins) << "no reward, still pending";
    runSeconds(8);
    EXPECT_EQ(game::StoreManager::GetCoins(), 0);

    game::watchVideoPop2::mee->open();
    press(game::watchVideoPop2::mee->yesBtn.get());
    EXPECT_EQ(ads->rewardType, AdManager::kBigStart);
    runSeconds(player->videoLength + 0.5);
    EXPECT_EQ(world.sceneName(), "InGame");
    EXPECT_EQ(ads->rewardType, AdManager::kNoReward);
    EXPECT_EQ(game::StoreManager::GetCoins(), 0);
    EXPECT_FALSE(player->card->activeSelf());
}

TEST_F(AdManagerTest, ShopVideoWatchedToTheEndPaysItsCoins) {
    press(game::menuPageHandler::mee->changeFidget.get());
    press(game::upgradePage::mee->watchVideoBtn.get());
    // Half a second short of the end, then one second more: the two checks stand on either side of
    // the moment of payment.
    runSeconds(player->videoLength - 0.5);
    EXPECT_EQ(game::StoreManager::GetCoins(), 0) << "not before the end";
    runSeconds(1);
    EXPECT_EQ(game::StoreManager::GetCoins(), 1000);
    EXPECT_EQ(ads->rewardType, AdManager::kNoReward);
    EXPECT_EQ(game::upgradePage::mee->videoEarnCoinsTxt->text, "1.1 k");
    EXPECT_TRUE(game::upgradePage::mee->gameObject().activeSelf()) << "the shop stays open";
}

TEST_F(AdManagerTest, NoVideoReadyShowsNothingAndLeavesTheRewardPending) {
    player->videoReady = false;
    press(game::menuPageHandler::mee->changeFidget.get());
    press(game::upgradePage::mee->watchVideoBtn.get());
    EXPECT_FALSE(player->card->activeSelf());
    // The code is set by the press itself, whether or not a video starts.
    EXPECT_EQ(ads->rewardType, AdManager::kShopCoins);
    runSeconds(10);
    EXPECT_EQ(game::StoreManager::GetCoins(), 0);
}

TEST_F(AdManagerTest, NotificationWithoutAPendingRewardDoesNothing) {
    ads->OnRewardedEarned();
    EXPECT_EQ(ads->rewardType, AdManager::kNoReward);
    // Frames run so that a scene load wrongly asked for by the notification would show in the
    // scene's name.
    runFrames(2);
    EXPECT_EQ(world.sceneName(), "Menu");
    ads->rewardType = 7;
    ads->OnRewardedEarned();
    EXPECT_EQ(ads->rewardType, 7) << "an unknown code is left as it is";
}

TEST_F(AdManagerTest, BackKeyDuringAVideoClosesTheVideoNotThePageBeneath) {
    game::watchVideoPop2::mee->open();
    runSeconds(1);
    press(game::watchVideoPop2::mee->yesBtn.get());
    runSeconds(1);
    auto& input = platform::inputOf(world);
    // Held for one frame only; a longer press could reach the page beneath once the video has
    // gone.
    input.setBackPressed(true);
    runFrames(1);
    input.setBackPressed(false);
    EXPECT_FALSE(player->playing());
    EXPECT_TRUE(game::watchVideoPop2::mee->gameObject().activeSelf());
    // Waits out a whole video length, so a reward not cancelled by the early close would have
    // loaded the match by now.
    runSeconds(player->videoLength);
    EXPECT_EQ(world.sceneName(), "Menu") << "a video closed early pays nothing";
}

// The space, ampersand and equals sign must become %20, %26 and %3D, or the name would break off
// and start a second query parameter. Two rate calls open two pages, yet the stored click stays 1:
// it is a flag, not a count.
TEST_F(AdManagerTest, StoreLinksEncodeTheirQueryAndRecordTheRateClick) {
    ads->storeAddress = "https://apps.example.com/";
    ads->PackageName = "com.example.spin arena&x=1";
    ads->developerName = "Spin Studio";
    ads->RateUS();
    ads->RateUS();
    ads->ShowMoregames();
    const auto& urls = platform::applicationOf(world).openedUrls();
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(urls[0],
              "https://apps.example.com/store/apps/details?id=com.example.spin%20arena%26x%3D1");
    EXPECT_EQ(urls[2], "https://apps.example.com/store/apps/developer?id=Spin%20Studio");
    EXPECT_EQ(store().getInt("Rateclick", -1), 1);
}

}  // namespace
