// The names of the stored entries that the menu pages read and write and
// that StoreManager does not name. The match writes the three counters at
// its end under the same names.
#pragma once

namespace game::menu_keys {

inline constexpr const char* kHelpFirstTime = "HelpFirstTime";
inline constexpr const char* kPlayedCount = "playedCount";
inline constexpr const char* kPlayedCountForUpgrade = "playedCountForUpgrade";
inline constexpr const char* kPlayedCountForVideo = "playedCountForVideo";
inline constexpr const char* kMyName = "myName";
inline constexpr const char* kRated = "rated";

}  // namespace game::menu_keys
