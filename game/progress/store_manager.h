// Saved progress: the coin balance and the names of the progress keys that
// several pages share. Every coin operation reads the stored balance first,
// so a balance written by any other part of the game is never overwritten
// with a stale copy.
#pragma once

#include <string>

namespace game {

class StoreManager {
  public:
    StoreManager() = delete;

    static const std::string KEY_COINS;
    static const std::string Total_Spins;
    static const std::string Best_Score;
    static const std::string Video_Coins;
    static const std::string BG_Selected;
    static const std::string ShowHelp1;
    static const std::string ShowHelp2;
    static const std::string SelectedSpinner;
    static const std::string joyStickType;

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
