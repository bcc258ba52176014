// Screenshots of what a new player meets in the first minute, in a real
// window, for looking at: the name field's caret, the share toast, the
// floating joystick under a finger, the player's marked bodies, a bot's
// label passing under the leaderboard, the result page after a death and an
// upright screen. Skipped unless SPIN_SCREENSHOT_DIR names a folder, e.g.
//   SPIN_SCREENSHOT_DIR=/tmp/shots xvfb-run -a -s "-screen 0 1280x720x24"
//       ./tests/test_game_frontend --gtest_filter='FirstMinuteScreenshots.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/text/fonts.h"
#include "game/frontend/menu_page_handler.h"
#include "game/match/game_manager.h"
#include "game/services.h"
#include "game/spinners/enemy_controller.h"
#include "game/spinners/player_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "scenes/scene_list.h"
#include "tests/scenes/frontend/screenshot_tour.h"

namespace {

using game::menuPageHandler;

using FirstMinuteScreenshots = spintest::ScreenshotTour;

TEST_F(FirstMinuteScreenshots, MenuCaretAndShareToast) {
    world.service<platform::KeyValueStore>().setString("HelpFirstTime", "true");
    load("Menu");
    run(1.6);
    tap(menuPageHandler::mee->nameEntryObj->gameObject());
    platform::eventSystemOf(world).textInput("Ana");
    run(0.3);
    shot("fm_name_caret");
    tap(*menuPageHandler::mee->share);
    run(0.4);
    shot("fm_share_toast");
}

TEST_F(FirstMinuteScreenshots, MatchStartJoystickAndLabels) {
    world.random().setSeed(5);
    load("InGame");
    run(0.1);
    shot("fm_match_start");
    run(0.9);
    // A finger on the free screen, away from the stick's rest place, drags
    // up and to the left.
    auto& events = platform::eventSystemOf(world);
    events.pointerDown(world, 1, {420, 300});
    run(0.05);
    events.pointerMove(world, 1, {380, 340});
    run(0.3);
    shot("fm_floating_joystick");
    events.pointerUp(world, 1, {380, 340});

    // A bot parked under the leaderboard, with the match frozen there.
    platform::Camera* camera = platform::Camera::main(world);
    const platform::Vec2 screen = platform::screenOf(world).size();
    platform::GameObject* bot = game::GameManager::mee->AIPlayers.front().get();
    bot->transform().setPosition(camera->screenToWorld({screen.x - 150, screen.y - 110}, screen));
    world.setTimeScale(0);
    run(0.05);
    shot("fm_label_under_leaderboard");
    world.setTimeScale(1);

    // The death: the player's bodies gone but one, eaten by the parked bot.
    game::GameManager& match = *game::GameManager::mee.get(world);
    while (match.myPlayerList.size() > 1) {
        world.destroy(*match.myPlayerList.back());
        match.myPlayerList.pop_back();
    }
    run(0.1);
    auto* last = match.myPlayerList.front()->getComponent<game::playerController>();
    auto* eater = bot->getComponent<game::enemyController>();
    last->mass = 1;
    eater->mass = 30;
    last->onCollisionEnter2D(*bot->getComponent<platform::Collider2D>());
    run(0.12);
    shot("fm_death_flash");
    run(2.4);
    shot("fm_result_eaten");
}

// Long names where a player meets them: typed into the name field (which
// keeps what its limit allows), wide letters in the field, and a name of
// 30 characters and a player's wide one on the leaderboard.
TEST_F(FirstMinuteScreenshots, LongNamesInTheFieldAndOnTheLeaderboard) {
    const std::string thirty = "Wolfgang Amadeus Mozart Junior";
    ASSERT_EQ(thirty.size(), 30u);
    world.service<platform::KeyValueStore>().setString("HelpFirstTime", "true");
    load("Menu");
    run(1.6);
    tap(menuPageHandler::mee->nameEntryObj->gameObject());
    platform::eventSystemOf(world).textInput(thirty);
    platform::eventSystemOf(world).submit();
    run(0.3);
    shot("fm_long_name_field");
    menuPageHandler::mee->nameEntryObj->setText("WWWWWWWWWWWWWWWW");
    run(0.3);
    shot("fm_wide_name_field");

    world.random().setSeed(5);
    load("InGame");
    run(1.2);
    game::GameManager& match = *game::GameManager::mee.get(world);
    auto* top = match.AIPlayers.front()->getComponent<game::enemyController>();
    top->playerName = thirty;
    top->setPlayerName();
    top->mass = 400;
    auto* me = match.myPlayerList.front()->getComponent<game::playerController>();
    me->playerName = "WWWWWWWWWWWWWWWW";
    me->setPlayerName();
    me->mass = 300;
    run(1.2);  // the leaderboard refreshes every second
    shot("fm_long_names_leaderboard");
}

}  // namespace
