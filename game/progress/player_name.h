// The player's name as it is kept and shown: the main menu's field keeps at
// most kNameCharacterLimit characters of clean text, and a name read back
// from the store is cleaned the same way, since the file may hold anything
// (a name of a million characters, broken UTF-8, line breaks).
#pragma once

#include <cstddef>
#include <string>

namespace game {

inline constexpr size_t kNameCharacterLimit = 16;

// `stored` cleaned and cut like the menu's field; `fallback` when nothing
// printable is left.
std::string cleanPlayerName(const std::string& stored, const std::string& fallback);

}  // namespace game
