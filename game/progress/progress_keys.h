// The name of every stored entry of saved progress, spelled once. The names
// the game's rules give these keys (StoreManager::KEY_COINS,
// SETTINGUTILS::musicKEY...) are kept and point here. The strings are what
// players' store files already hold: changing one loses that value.
#pragma once

#include <string>

namespace game::progress_keys {

// ---- coins and the shop (StoreManager) ----
inline constexpr const char* kCoins = "STORECOINS";
inline constexpr const char* kTotalSpins = "TotalSpins";
inline constexpr const char* kBestScore = "BestScore";
inline constexpr const char* kVideoCoins = "VideoCoins";
inline constexpr const char* kBackground = "BG";
inline constexpr const char* kShowHelp1 = "showHelp1";
inline constexpr const char* kShowHelp2 = "showHelp2";
inline constexpr const char* kSelectedSpinner = "spinner";
inline constexpr const char* kJoystickType = "joystickType";
// "true" once design `index` (1 to 30, as on the shop's cards) is bought.
inline std::string spinnerOwned(int index) {
    return "s" + std::to_string(index);
}

// ---- settings (SETTINGUTILS) ----
inline constexpr const char* kMusic = "mkey";
inline constexpr const char* kSound = "skey";
inline constexpr const char* kHint = "Hintkey";
inline constexpr const char* kNotification = "NotifKey";

// ---- the menus and the match ----
inline constexpr const char* kHelpFirstTime = "HelpFirstTime";
inline constexpr const char* kPlayedCount = "playedCount";
inline constexpr const char* kPlayedCountForUpgrade = "playedCountForUpgrade";
inline constexpr const char* kPlayedCountForVideo = "playedCountForVideo";
inline constexpr const char* kMyName = "myName";
inline constexpr const char* kRated = "rated";

// ---- the rewards manager ----
inline constexpr const char* kSessionCount = "sessioncount";
inline constexpr const char* kRateClick = "Rateclick";

}  // namespace game::progress_keys
