// The names of the stored entries that StoreManager does not name: the
// player's name, the rated flag, the first-run flag and the three match
// counters. The menu pages read them; the match writes the counters at its
// end, so both must spell them alike.
#pragma once

namespace game::progress_keys {

inline constexpr const char* kHelpFirstTime = "HelpFirstTime";
inline constexpr const char* kPlayedCount = "playedCount";
inline constexpr const char* kPlayedCountForUpgrade = "playedCountForUpgrade";
inline constexpr const char* kPlayedCountForVideo = "playedCountForVideo";
inline constexpr const char* kMyName = "myName";
inline constexpr const char* kRated = "rated";

}  // namespace game::progress_keys
