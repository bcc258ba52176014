// The names of the game's three scenes. The pages load them by name and the
// scene list registers them under the same names, so both spell them here.
#pragma once

namespace game {

inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kInGameScene = "InGame";

}  // namespace game
