// Cleaning text that comes from outside the game (the keyboard, a paste,
// the saved progress) into one valid line: malformed UTF-8 and control
// characters (a line break, a tab) are dropped, and so are the invisible
// characters that steer text without showing (direction overrides and
// marks, zero-width spaces): one would turn a leaderboard row around,
// three would pass for a three-character name. (The zero-width joiners
// stay: they are part of clusters in several scripts and in emoji.) A
// length limit cuts
// only where a grapheme cluster ends, so a flag or an emoji sequence is
// kept whole or left out whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Says whether a character may stay (one the fonts can draw, say).
using KeepCharacter = bool (*)(char32_t);

// The printable characters of `text` (those `keep` allows too, when given);
// with a limit (0: none), the longest start of them that ends a cluster and
// holds at most `limit` characters (code points).
std::string cleanText(std::string_view text, size_t limit = 0, KeepCharacter keep = nullptr);
// The same into `out` (which must not hold `text`), reusing its buffer: a
// text that fits the limit costs no allocation once the buffer is as long.
void cleanText(std::string_view text, size_t limit, std::string& out, KeepCharacter keep = nullptr);

// True for the characters cleaning drops as invisible steering.
bool isInvisibleFormat(char32_t cp);

// The number of characters (code points) of well-formed UTF-8 text.
size_t utf8Length(std::string_view text);

}  // namespace platform
