// Cleaning text that comes from outside the game (the keyboard, a paste,
// the saved progress) into one valid line: malformed UTF-8 and control
// characters (a line break, a tab) are dropped, and a length limit cuts
// only where a grapheme cluster ends, so a flag or an emoji sequence is
// kept whole or left out whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The printable characters of `text`; with a limit (0: none), the longest
// start of them that ends a cluster and holds at most `limit` characters
// (code points).
std::string cleanText(std::string_view text, size_t limit = 0);
// The same into `out` (which must not hold `text`), reusing its buffer: a
// text that fits the limit costs no allocation once the buffer is as long.
void cleanText(std::string_view text, size_t limit, std::string& out);

// The number of characters (code points) of well-formed UTF-8 text.
size_t utf8Length(std::string_view text);

}  // namespace platform
