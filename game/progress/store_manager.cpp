#include "game/progress/store_manager.h"

#include <climits>

#include "game/progress/progress_store.h"

namespace game {

// Done by the store on the balance the file holds, within the int range.
void StoreManager::AddCoins(int coinscount) {
    progressStore().addInt(KEY_COINS, coinscount);
}

void StoreManager::ReduceCoins(int coinscount) {
    progressStore().addInt(KEY_COINS, coinscount == INT_MIN ? INT_MAX : -coinscount);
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
