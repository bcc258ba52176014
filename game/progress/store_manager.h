// Saved progress: the coin balance and the names the rules give to the
// progress keys that several pages share (spelled in progress_keys.h).
// Coins are added and taken by the store itself on the balance it holds
// (KeyValueStore::addInt), so a balance written by any other part of the
// game, or by another writer of the file, is never overwritten with a
// stale copy.
#pragma once

#include <string>

#include "game/progress/progress_keys.h"

namespace game {

class StoreManager {
  public:
    StoreManager() = delete;

    static constexpr const char* KEY_COINS = progress_keys::kCoins;
    static constexpr const char* Total_Spins = progress_keys::kTotalSpins;
    static constexpr const char* Best_Score = progress_keys::kBestScore;
    static constexpr const char* Video_Coins = progress_keys::kVideoCoins;
    static constexpr const char* BG_Selected = progress_keys::kBackground;
    static constexpr const char* ShowHelp1 = progress_keys::kShowHelp1;
    static constexpr const char* ShowHelp2 = progress_keys::kShowHelp2;
    static constexpr const char* SelectedSpinner = progress_keys::kSelectedSpinner;
    static constexpr const char* joyStickType = progress_keys::kJoystickType;

    static void AddCoins(int coinscount);
    // No lower bound: the caller checks the balance covers the amount.
    static void ReduceCoins(int coinscount);
    static int GetCoins();
    // When the balance covers `price`: charges it and stores "true" under
    // `ownedKey` in one transaction, so a crash never keeps the one without
    // the other. False, and nothing changed, when it does not.
    static bool BuyWithCoins(int price, const std::string& ownedKey);
};

}  // namespace game
