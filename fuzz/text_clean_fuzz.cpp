// Cleaning names: on any bytes and any limit, the result is valid UTF-8 with
// no control character, the longest start of the whole cleaned text that
// ends a grapheme cluster within the limit, and cleaning it again changes
// nothing. Decoding here is written apart from the game's own.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/ui/grapheme.h"
#include "platform/ui/text_clean.h"

namespace {

// Strict UTF-8 decoding; false on any malformed sequence.
bool decodeAll(const std::string& s, std::vector<char32_t>& out) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int n = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            n = 1, cp = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            n = 2, cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 3, cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 4, cp = b & 0x07;
        } else {
            return false;
        }
        if (i + n > s.size()) return false;
        for (int k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = cp << 6 | (c & 0x3F);
        }
        if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t limit = data[0] % 40;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string whole = platform::cleanText(text);
    const std::string cut = platform::cleanText(text, limit);
    std::vector<char32_t> wholeCps, cutCps;
    FUZZ_CHECK(decodeAll(whole, wholeCps), "clean text is valid UTF-8");
    FUZZ_CHECK(decodeAll(cut, cutCps), "cut text is valid UTF-8");
    for (char32_t cp : wholeCps)
        FUZZ_CHECK(cp >= 0x20 && !(cp >= 0x7F && cp <= 0x9F), "no control characters");
    FUZZ_CHECK(platform::cleanText(whole) == whole, "cleaning twice changes nothing");
    FUZZ_CHECK(platform::cleanText(cut, limit) == cut, "cutting twice changes nothing");
    FUZZ_CHECK(whole.compare(0, cut.size(), cut) == 0, "the cut text starts the whole one");
    if (limit == 0) {
        FUZZ_CHECK(cut == whole, "no limit cuts nothing");
        return 0;
    }
    FUZZ_CHECK(cutCps.size() <= limit, "within the limit");
    // The cut is the last cluster end within the limit.
    size_t best = 0;
    for (size_t end : platform::graphemeEnds(wholeCps))
        if (end <= limit) best = end;
    FUZZ_CHECK(cutCps.size() == best, "cut at the last cluster end within the limit");
    return 0;
}
