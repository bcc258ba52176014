/*
 * Chooses what the menu scene shows first and runs the introduction page. Once the help key
 * exists, start hides this page and opens either the shop or the main menu, going by two stored
 * match counts. Without the key the menu is closed and the introduction plays until conquerClick
 * stores the key and opens the menu.
 */
#include "game/frontend/start_page.h"

#include "game/frontend/menu_page_handler.h"
#include "game/frontend/page_motion.h"
#include "game/frontend/upgrade_page.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "game/progress/progress_keys.h"
#include "game/progress/progress_store.h"
#include "platform/core/game_object.h"

namespace game {

namespace {

using platform::Ease;
// The steps overlap: the slides start at 0, 0.2 and 0.4 s from alternating sides, and the button
// grows from 0.7 to 1.2 s.
const EntranceStep kEat{Entrance::SlideFromX, -1000, 0.5f, 0, Ease::Spring};
const EntranceStep kBig{Entrance::SlideFromX, 1000, 0.5f, 0.2f, Ease::Spring};
const EntranceStep kSmall{Entrance::SlideFromX, -1000, 0.5f, 0.4f, Ease::Spring};
const EntranceStep kConquer{Entrance::GrowIn, 0, 0.5f, 0.7f, Ease::Spring};

}  // namespace

void startPage::awake() {
    mee.claim(*this);
}

void startPage::start() {
    auto& store = progressStore();
    if (store.hasKey(progress_keys::kHelpFirstTime)) {
        gameObject().setActive(false);
        const int sinceShop = store.getInt(progress_keys::kPlayedCountForUpgrade, 0);
        MatchSession::of(world()).levelNumber = store.getInt(progress_keys::kPlayedCount, 0);
        // With both counts at 2 the shop opens; a later 2 beside a total of 7 opens the menu
        // instead, and the shop waits for 5.
        if ((sinceShop == 2 && MatchSession::of(world()).levelNumber == 2) || sinceShop == 5) {
            if (upgradePage* shop = upgradePage::mee.get()) shop->open();
            // Starting the count again keeps the next menu load from opening the shop at once.
            store.setInt(progress_keys::kPlayedCountForUpgrade, 0);
            return;
        }
        if (menuPageHandler* menu = menuPageHandler::mee.get()) menu->open();
        return;
    }
    if (menuPageHandler* menu = menuPageHandler::mee.get()) menu->close();
    // Marked as seen only when the player leaves it (conquerClick): a first
    // start quit on this page, or turned away from it, shows it again.
    playEntrance(eatObj.get(), kEat);
    playEntrance(bigObj.get(), kBig);
    playEntrance(smallObj.get(), kSmall);
    playEntrance(conquerBtn.get(), kConquer);
}

void startPage::conquerClick() {
    progressStore().setString(progress_keys::kHelpFirstTime, "true");
    gameObject().setActive(false);
    if (menuPageHandler* menu = menuPageHandler::mee.get()) menu->open();
}

}  // namespace game
