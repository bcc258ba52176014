/*
 * Switches a shop card between buying and selecting. onEnable reads ownership from the store and
 * asks the shop page for a price only if the card is for sale. A successful purchase flips the
 * buttons at once, and a selection closes the shop.
 */
#include "game/frontend/spinner_unlock_check.h"

#include <string>

#include "game/audio/audio_clip_manager.h"
#include "game/frontend/page_motion.h"
#include "game/frontend/upgrade_page.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "game/progress/progress_keys.h"
#include "game/progress/progress_store.h"
#include "game/progress/store_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/graphic.h"

namespace game {

// Card 1 is owned from the start and is not looked up.
bool spinnerUnlockCheck::owned() const {
    return index == 1 ||
           progressStore().getString(progress_keys::spinnerOwned(index), "false") == "true";
}

void spinnerUnlockCheck::showOwned(bool isOwned) {
    setShown(BuyBtn.get(), !isOwned);
    setShown(SelectBtn.get(), isOwned);
}

void spinnerUnlockCheck::onEnable() {
    const bool isOwned = owned();
    showOwned(isOwned);
    if (isOwned) return;
    upgradePage* shop = upgradePage::mee.get();
    if (!shop || !BuyBtn) return;
    if (auto* label = BuyBtn->getComponentInChildren<platform::Text>())
        label->text = std::to_string(shop->priceOf(index));
}

void spinnerUnlockCheck::buySpinner() {
    playMenuCue(MenuSounds::Button);
    upgradePage* shop = upgradePage::mee.get();
    const int price = shop ? shop->priceOf(index) : -1;
    // Covers both a missing shop and an index outside the price list; past this point shop is not
    // null, which displayCoins below relies on.
    if (price < 0) {
        platform::log::gameError("shop card {} has no price", index);
        return;
    }
    if (StoreManager::BuyWithCoins(price, progress_keys::spinnerOwned(index))) showOwned(true);
    shop->displayCoins();
}

void spinnerUnlockCheck::selectSpinner() {
    playMenuCue(MenuSounds::Button);
    // Cards count from 1, the selection from 0: card 5 is kept as 4, in the session and in the
    // store alike.
    MatchSession::of(world()).selectedFidgetIndex = index - 1;
    if (upgradePage* shop = upgradePage::mee.get()) shop->close();
    progressStore().setInt(StoreManager::SelectedSpinner, index - 1);
}

}  // namespace game
