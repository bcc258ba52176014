#include "platform/ui/text_clean.h"

#include <vector>

#include "platform/ui/grapheme.h"

namespace platform {
namespace {

// The length of the well-formed sequence at `i`, 0 if malformed, and its
// code point. Overlong forms, surrogates and values past U+10FFFF are
// malformed: they are how invalid text sneaks past a check of the bytes.
size_t decode(std::string_view s, size_t i, char32_t& cp) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    size_t n = b0 < 0x80           ? 1
               : (b0 >> 5) == 0x6  ? 2
               : (b0 >> 4) == 0xE  ? 3
               : (b0 >> 3) == 0x1E ? 4
                                   : 0;
    if (n == 0 || i + n > s.size()) return 0;
    cp = n == 1 ? b0 : n == 2 ? (b0 & 0x1F) : n == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

bool isControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

}  // namespace

bool isInvisibleFormat(char32_t cp) {
    return cp == 0x00AD ||                    // soft hyphen
           cp == 0x061C ||                    // Arabic letter mark
           cp == 0x180E ||                    // Mongolian vowel separator
           cp == 0x200B ||                    // zero-width space
           cp == 0x200E || cp == 0x200F ||    // direction marks
           (cp >= 0x202A && cp <= 0x202E) ||  // direction embeddings and overrides
           (cp >= 0x2060 && cp <= 0x206F) ||  // word joiner, invisible operators, isolates
           cp == 0xFEFF ||                    // zero-width no-break space
           (cp >= 0xFFF9 && cp <= 0xFFFB) ||  // interlinear annotation
           (cp >= 0xE0000 && cp <= 0xE007F);  // tags
}

void cleanText(std::string_view text, size_t limit, std::string& out, KeepCharacter keep) {
    out.clear();
    size_t count = 0;  // code points kept
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const size_t n = decode(text, i, cp);
        if (n == 0) {
            ++i;
            continue;
        }
        if (!isControl(cp) && !isInvisibleFormat(cp) && (!keep || keep(cp))) {
            out.append(text.substr(i, n));
            ++count;
        }
        i += n;
    }
    if (limit == 0 || count <= limit) return;
    // Only the clusters that may reach the limit matter; the text can be
    // megabytes long, so the boundaries are looked for in its start alone
    // (one more code point shows whether the cluster at the limit goes on).
    std::vector<char32_t> kept;
    std::vector<size_t> endsAt;  // byte length of the start of `out` after each one
    kept.reserve(limit + 1);
    endsAt.reserve(limit + 1);
    for (size_t i = 0; kept.size() <= limit;) {
        char32_t cp = 0;
        i += decode(out, i, cp);  // well formed by now
        kept.push_back(cp);
        endsAt.push_back(i);
    }
    size_t cut = 0;
    for (size_t end : graphemeEnds(kept))
        if (end <= limit) cut = end;
    out.resize(cut == 0 ? 0 : endsAt[cut - 1]);
}

std::string cleanText(std::string_view text, size_t limit, KeepCharacter keep) {
    std::string out;
    out.reserve(text.size());
    cleanText(text, limit, out, keep);
    return out;
}

size_t utf8Length(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace platform
