/*
 * Runs the spinner shop: a strip of cards moved by two arrows, and a video reward that grows each
 * time it is paid. scrollCount is the position that the arrows' usable state and the strip's place
 * both follow, and open sets it back to the first card. The reward amount lives in the progress
 * store and is read through storedVideoCoins, so the label and the payment agree. open registers
 * the page with BackButton and close takes it off again.
 */
#include "game/frontend/upgrade_page.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>

#include "game/audio/audio_clip_manager.h"
#include "game/frontend/back_button.h"
#include "game/frontend/menu_page_handler.h"
#include "game/frontend/page_motion.h"
#include "game/progress/coins_label.h"
#include "game/progress/progress_store.h"
#include "game/progress/store_manager.h"
#include "game/rewards/ad_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/graphic.h"

namespace game {

namespace {

using platform::Ease;
// Rewards run 1000, 1100, 1200, 1300, 1400, 1500 and then stay at 1500.
constexpr float kFirstVideoCoins = 1000;
constexpr float kVideoCoinsStep = 100;
constexpr float kMostVideoCoins = 1500;

const EntranceStep kStrip{Entrance::SlideFromX, 1200, 0.4f, 0, Ease::Spring};
const EntranceStep kTitle{Entrance::GrowIn, 0, 0.4f, 0.3f, Ease::Spring};
const EntranceStep kBack{Entrance::GrowIn, 0, 0.4f, 0.5f, Ease::Spring};
const EntranceStep kCoins{Entrance::GrowIn, 0, 0.4f, 0.3f, Ease::Spring};
const EntranceStep kWatch{Entrance::GrowIn, 0, 0.4f, 0.4f, Ease::Spring};
const EntranceStep kArrow{Entrance::GrowIn, 0, 0.4f, 0.3f, Ease::Spring};

// The reward only ever moves between the first and the largest amount; a
// stored value outside that (a damaged or edited file) is held at the
// nearer end, and one that is not a number at all reads as the first.
float storedVideoCoins() {
    const float stored = progressStore().getFloat(StoreManager::Video_Coins, kFirstVideoCoins);
    // This has to come before the clamp, which would hand a NaN straight back because every
    // comparison with it is false. An infinite value also becomes the first amount here, not the
    // nearer end.
    if (!std::isfinite(stored)) return kFirstVideoCoins;
    return std::clamp(stored, kFirstVideoCoins, kMostVideoCoins);
}

}  // namespace

std::string videoCoinsLabel(float videoCoins) {
    // The number 1 is formatted without decimals, so 1000 gets its ".0" from the suffix; 1100
    // prints as 1.1 and needs only " k".
    const char* suffix = videoCoins == kFirstVideoCoins ? ".0 k" : " k";
    return fmt::format("{}{}", videoCoins / 1000.0f, suffix);
}

void upgradePage::awake() {
    mee.claim(*this);
    gameObject().setActive(false);
}

int upgradePage::priceOf(int cardIndex) const {
    // Cards count from 1 and the list from 0: card 1 reads entry 0, and with 30 prices card 31
    // gives -1.
    if (cardIndex < 1 || cardIndex > static_cast<int>(spinnerPrices.size())) return -1;
    return spinnerPrices[cardIndex - 1];
}

void upgradePage::setVideoLabel() {
    if (videoEarnCoinsTxt) videoEarnCoinsTxt->text = videoCoinsLabel(storedVideoCoins());
}

void upgradePage::open() {
    gameObject().setActive(true);
    setVideoLabel();
    displayCoins();
    scrollCount = 0;
    setButtonUsable(prevBtn.get(), false);
    setButtonUsable(nextBtn.get(), true);
    if (scroller) {
        // playEntrance does not stop older tweens, and its slide ends where the strip stands. A
        // slide left over from an arrow press is therefore stopped and the strip put back on the
        // first card before the entrance starts.
        world().tweens().stopAll(*scroller);
        scroller->transform().setLocalPosition({0, 0, 0});
        playEntrance(scroller.get(), kStrip);
    }
    replayEntrance(title.get(), kTitle);
    replayEntrance(backBtn.get(), kBack);
    replayEntrance(totalCoins.get(), kCoins);
    replayEntrance(watchVideoBtn.get(), kWatch);
    // The previous arrow is the next arrow's artwork mirrored.
    replayEntrance(prevBtn.get(), kArrow, {-1, 1, 1});
    replayEntrance(nextBtn.get(), kArrow);
    // The back key closes the shop through this callback; close removes the entry under the same
    // owner, this.
    BackButton::pushPopup(gameObject(), this, [this] { close(); });
}

void upgradePage::close() {
    // When the close is blocked nothing changes: no cue, the page stays active and its popup entry
    // remains.
    if (BackButton::blocksClose(gameObject())) return;
    playMenuCue(MenuSounds::Button);
    gameObject().setActive(false);
    if (menuPageHandler* menu = menuPageHandler::mee.get()) menu->open();
    BackButton::popPopup(this);
}

void upgradePage::nextClick() {
    playMenuCue(MenuSounds::nextClick);
    // Keeps scrollCount within 0 to 29: from 28 it goes to 29 and the next arrow is turned off,
    // and from 29 it stays. Leaving the first card makes the previous arrow usable again.
    if (scrollCount <= kDesignCount - 2) ++scrollCount;
    if (scrollCount == kDesignCount - 1) setButtonUsable(nextBtn.get(), false);
    if (scrollCount != 0) setButtonUsable(prevBtn.get(), true);
    moveStrip();
}

void upgradePage::prevClick() {
    playMenuCue(MenuSounds::nextClick);
    if (scrollCount >= 1) --scrollCount;
    if (scrollCount == 0) setButtonUsable(prevBtn.get(), false);
    if (scrollCount != kDesignCount - 1) setButtonUsable(nextBtn.get(), true);
    moveStrip();
}

void upgradePage::moveStrip() {
    if (!scroller) return;
    // The target is worked out from scrollCount, not from the strip's present x, so a press during
    // a slide still aims at a card's exact place. Position 3 gives x = -3000.
    world()
        .tweens()
        .moveLocalTo(*scroller, {scrollCount * -kCardSpacing, 0, 0}, 0.5f, platform::AxisX)
        .ease(Ease::Linear);
}

void upgradePage::displayCoins() {
    // Writes to the page mee holds, which need not be the one it was called on.
    upgradePage* live = mee.get();
    if (live && live->coinsTxt) live->coinsTxt->text = coinsLabel(StoreManager::GetCoins());
}

void upgradePage::watchVideoBtnClick() {
    platform::log::game("watchVideoBtnClick");
    playMenuCue(MenuSounds::Button);
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowRewarded();
        ads->rewardType = AdManager::kShopCoins;
    }
}

void upgradePage::videoreward() {
    platform::log::game("watched Video reward here...{}", 1000);
    // The amount paid is the one read before the step: a stored 1100 pays 1100 and saves 1200. At
    // 1500 the next value of 1600 is clamped, so 1500 is saved again.
    const float amount = storedVideoCoins();
    const float next = amount + kVideoCoinsStep;
    {
        // The coins and the next reward are one save: a crash between them
        // would give the same reward again, or the coins without the step.
        platform::KeyValueStore::Batch reward(progressStore());
        StoreManager::AddCoins(static_cast<int>(amount));
        progressStore().setFloat(StoreManager::Video_Coins,
                                 std::clamp(next, kFirstVideoCoins, kMostVideoCoins));
        reward.commit();
    }
    // The labels are refreshed after the commit, so they show the new balance and the amount the
    // next video pays.
    displayCoins();
    if (coinsTxt) coinsTxt->text = coinsLabel(StoreManager::GetCoins());
    platform::log::game("videoCOins={}", next);
    setVideoLabel();
}

}  // namespace game
