// The player's name as it is kept and shown: the main menu's field keeps at
// most kNameCharacterLimit characters of clean text, and a name read back
// from the store is cleaned the same way, since the file may hold anything
// (a name of a million characters, broken UTF-8, line breaks, direction
// overrides, characters no font of the game can draw).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {
class World;
}

namespace game {

inline constexpr size_t kNameCharacterLimit = 16;
// The name a body shows when the player has typed none.
inline constexpr const char* kFallbackPlayerName = "Fidget";

// `stored` cleaned and cut like the menu's field; `fallback` when nothing
// printable is left.
std::string cleanPlayerName(const std::string& stored, const std::string& fallback);

// The name stored under progress_keys::kMyName in the world's store,
// cleaned. The world keeps the answer with the text it came from, so that
// the bodies a match makes (one for every split) do not clean the name
// again.
std::string storedPlayerName(platform::World& world, std::string_view fallback);

}  // namespace game
