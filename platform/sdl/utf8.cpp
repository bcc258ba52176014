/*
 * Decodes the sequence its lead byte announces, then rejects values UTF-8 may not encode. pos must
 * be below text.size(); each call moves it at least one byte, so a loop over the text ends.
 */
#include "platform/sdl/utf8.h"

namespace platform {

uint32_t nextCodepoint(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(pos);
    int length;
    uint32_t cp;
    uint32_t minimum;  // overlong forms are malformed
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return kReplacementCodepoint;
    }
    if (pos + length > text.size()) {
        ++pos;
        return kReplacementCodepoint;
    }
    for (int i = 1; i < length; ++i) {
        uint8_t b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            // Skipping only the lead lets the byte that broke the sequence be read as a start
            // itself.
            ++pos;
            return kReplacementCodepoint;
        }
        // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacementCodepoint;
    }
    pos += length;
    return cp;
}

}  // namespace platform
