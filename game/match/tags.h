// The tags that tell a match's objects apart: what a body touched, who eats
// whom, what the leaderboard ranks. The scene gives them and the rules read
// them in many places, so they are spelled once here. (The booster tags
// "SpeedBooster1" to "3" belong to the booster rule, in speed_booster.h.)
#pragma once

namespace game {

inline constexpr const char* kTagPlayer = "Player";
inline constexpr const char* kTagEnemy = "Enemy";
inline constexpr const char* kTagFood = "food";
inline constexpr const char* kTagFoodType2 = "foodType2";  // a dropped dot
inline constexpr const char* kTagCoin = "coin";

}  // namespace game
