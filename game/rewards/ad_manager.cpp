/*
 * Carries a rewarded video from the page that asks for it to the page that pays it out. The page
 * sets rewardType before calling ShowRewarded, and the service's callback later leads to
 * OnRewardedEarned, which reads that value, pays and clears it. The value sits on the object that
 * awake keeps across scene loads, so it can outlast the scene that set it.
 */
#include "game/rewards/ad_manager.h"

#include "game/frontend/upgrade_page.h"
#include "game/frontend/watch_video_pop2.h"
#include "game/progress/progress_keys.h"
#include "game/progress/progress_store.h"
#include "game/rewards/rewarded_video.h"
#include "game/rewards/store_links.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/core/world.h"
#include "platform/system/application.h"

namespace game {

namespace {
using progress_keys::kRateClick;
using progress_keys::kSessionCount;
}  // namespace

AdManager::AdManager()
    : PackageName(store_links::packageName()),
      storeAddress(store_links::storeAddress()),
      developerName(store_links::developerName()) {}

AdManager* AdManager::Instance() {
    return _instance.find();
}

void AdManager::awake() {
    // A duplicate returns here before touching the store, so only the surviving object raises
    // kSessionCount.
    if (_instance && _instance.get() != this) {
        world().destroy(gameObject());
        return;
    }
    _instance.claim(*this);
    world().keepAlive(gameObject());

    auto& store = progressStore();
    // Writes an explicit 0 for a key that reads as 0; a count already stored stays as it was.
    if (store.getInt(kSessionCount, 0) == 0) store.setInt(kSessionCount, 0);
    if (store.getInt(kRateClick, 0) == 0) store.setInt(kRateClick, 0);
    store.addInt(kSessionCount, 1);
}

void AdManager::onDestroy() {
    _instance.release(*this);
}

void AdManager::ShowRewarded() {
    if (!videoService_ || !videoService_->isReady()) {
        platform::log::game("no rewarded video ready");
        return;
    }
    // Through Instance: the notification may arrive after scene loads, and
    // it must reach the live manager, not a pointer kept from the request.
    videoService_->show([] {
        if (AdManager* live = Instance()) live->OnRewardedEarned();
    });
}

void AdManager::OnRewardedEarned() {
    // The type is cleared even when the page it belongs to no longer exists, so a leftover type
    // cannot pay out on a later notification.
    if (rewardType == kBigStart) {
        if (watchVideoPop2* popup = watchVideoPop2::mee.get()) popup->videowithbig();
        rewardType = kNoReward;
    } else if (rewardType == kShopCoins) {
        if (upgradePage* shop = upgradePage::mee.get()) shop->videoreward();
        rewardType = kNoReward;
    }
}

void AdManager::RateUS() {
    platform::applicationOf(world()).openUrl(store_links::appDetailsUrl(storeAddress, PackageName));
    progressStore().setInt(kRateClick, 1);
}

void AdManager::ShowMoregames() {
    platform::applicationOf(world()).openUrl(
        store_links::developerUrl(storeAddress, developerName));
}

}  // namespace game
