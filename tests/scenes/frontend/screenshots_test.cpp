// Screenshots of the front end in a real window, for looking at the pages:
// the splash, the start page, the main menu, settings, the shop at two
// places, the reward-video offer and the video card. Skipped unless
// SPIN_SCREENSHOT_DIR names a folder, e.g.
//   SPIN_SCREENSHOT_DIR=/tmp/shots xvfb-run -a -s "-screen 0 1280x720x24"
//       ./tests/test_game_frontend --gtest_filter='FrontendScreenshots.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/text/fonts.h"
#include "game/frontend/settings_page.h"
#include "game/frontend/start_page.h"
#include "game/frontend/upgrade_page.h"
#include "game/frontend/watch_video_pop2.h"
#include "game/match/game_manager.h"
#include "game/progress/store_manager.h"
#include "platform/input/input.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/input_field.h"
#include "tests/scenes/frontend/menu_fixture.h"
#include "tests/scenes/frontend/screenshot_tour.h"

namespace {

using game::menuPageHandler;

using FrontendScreenshots = spintest::ScreenshotTour;

TEST_F(FrontendScreenshots, EveryPage) {
    auto press = [](platform::GameObject* obj) { obj->getComponent<platform::Button>()->click(); };

    load("Splash");
    run(1.2);
    shot("01_splash");
    run(2.5);
    ASSERT_EQ(world.sceneName(), "Menu");
    run(1.5);
    shot("02_start_page");

    press(game::startPage::mee->conquerBtn.get());
    menuPageHandler::mee->nameEntryObj->setText("Ana");
    run(1.6);
    shot("03_main_menu");

    press(menuPageHandler::mee->settings.get());
    run(1.2);
    shot("04_settings");
    game::settingsPage::mee->close();
    run(1.2);
    press(menuPageHandler::mee->changeFidget.get());
    run(1.2);
    shot("05_shop_first");
    game::StoreManager::AddCoins(450);
    for (int i = 0; i < 3; ++i)
        press(game::upgradePage::mee->nextBtn.get());
    run(0.25);
    shot("06_shop_sliding");
    run(1.0);
    shot("07_shop_card4");
    press(game::upgradePage::mee->backBtn.get());
    run(0.5);

    game::watchVideoPop2::mee->open();
    run(1.2);
    shot("08_offer");
    press(game::watchVideoPop2::mee->yesBtn.get());
    run(2.2);
    shot("09_video_card");

    // The match screen around the menus: playing, paused, and the result.
    // A seed whose bots start clear of the player, and a stick held up-right
    // as a player would, so the shot shows a match under way.
    // The watched video pays its reward first: a big start of the next match.
    run(3);
    world.random().setSeed(5);
    ASSERT_TRUE(world.loadScene("InGame"));
    platform::inputOf(world).setAxis("Horizontal", 0.7f);
    platform::inputOf(world).setAxis("Vertical", 0.7f);
    run(2.5);
    shot("10_match");
    game::GameManager::mee->pauseClick();
    run(0.5);
    shot("11_pause");
    game::GameManager::mee->pauseYesClick();
    run(2.5);
    shot("12_result");
}

}  // namespace
