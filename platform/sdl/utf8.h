// Reading UTF-8 one code point at a time. Text on screen comes from the
// game's lists and from what the player types, so a broken sequence must
// draw as a replacement mark rather than read past the end of the string.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

constexpr uint32_t kReplacementCodepoint = 0xFFFD;

// The code point at `pos`, moving `pos` past it. A malformed or cut-off
// sequence yields kReplacementCodepoint and skips one byte.
uint32_t nextCodepoint(std::string_view text, size_t& pos);

}  // namespace platform
