/*
 * Changes the coin balance by reading it from the store, applying saturating arithmetic and
 * writing it back.
 */
#include "game/progress/store_manager.h"

#include "game/progress/progress_store.h"
#include "platform/core/saturating.h"

namespace game {

void StoreManager::AddCoins(int coinscount) {
    progressStore().setInt(KEY_COINS, platform::saturatingAdd(GetCoins(), coinscount));
}

void StoreManager::ReduceCoins(int coinscount) {
    progressStore().setInt(KEY_COINS, platform::saturatingSub(GetCoins(), coinscount));
}

int StoreManager::GetCoins() {
    return progressStore().getInt(KEY_COINS, 0);
}

bool StoreManager::BuyWithCoins(int price, const std::string& ownedKey) {
    // A price equal to the balance passes: 100 coins buy an item of 100 and leave 0.
    if (GetCoins() < price) return false;
    // Opened before the first write, so that the charge and the ownership mark are committed
    // together.
    platform::KeyValueStore::Batch purchase(progressStore());
    ReduceCoins(price);
    progressStore().setString(ownedKey, "true");
    purchase.commit();
    return true;
}

}  // namespace game
