#include "game/progress/store_manager.h"

#include "game/progress/progress_store.h"

namespace game {

const std::string StoreManager::KEY_COINS = "STORECOINS";
const std::string StoreManager::Total_Spins = "TotalSpins";
const std::string StoreManager::Best_Score = "BestScore";
const std::string StoreManager::Video_Coins = "VideoCoins";
const std::string StoreManager::BG_Selected = "BG";
const std::string StoreManager::ShowHelp1 = "showHelp1";
const std::string StoreManager::ShowHelp2 = "showHelp2";
const std::string StoreManager::SelectedSpinner = "spinner";
const std::string StoreManager::joyStickType = "joystickType";

int StoreManager::Coins = 0;

void StoreManager::AddCoins(int coinscount) {
    Coins = progressStore().getInt(KEY_COINS, 0);
    Coins += coinscount;
    progressStore().setInt(KEY_COINS, Coins);
}

void StoreManager::ReduceCoins(int coinscount) {
    Coins = progressStore().getInt(KEY_COINS, 0);
    Coins -= coinscount;
    progressStore().setInt(KEY_COINS, Coins);
}

int StoreManager::GetCoins() {
    Coins = progressStore().getInt(KEY_COINS, 0);
    return Coins;
}

}  // namespace game
