// Every static of the game that outlives scenes, back to its program-start
// value, so that no test sees what an earlier one left behind.
#pragma once

#include "game/frontend/back_button.h"
#include "game/frontend/menu_page_handler.h"
#include "game/frontend/result_page.h"
#include "game/input/virtualjoystick.h"
#include "game/match/game_manager.h"
#include "game/progress/setting_utils.h"
#include "game/rewards/ad_manager.h"
#include "game/spinners/player_controller.h"

namespace spintest {

inline void resetGameStatics() {
    game::GameManager::resetSharedState();
    game::SETTINGUTILS::resetSharedState();
    game::BackButton::resetSharedState();
    game::AdManager::resetSharedState();
    game::menuPageHandler::resetSharedState();
    game::playerController::mee = nullptr;
    game::Virtualjoystick::mee = nullptr;
    game::ResultPage::mee = nullptr;
}

}  // namespace spintest
