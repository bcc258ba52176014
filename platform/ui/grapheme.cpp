/*
 * Decides where text may be cut by classing each code point and comparing it with the one before.
 * GraphemeBreaker keeps the little history the rules need, so a breaker must be fed a single text
 * from its start, in order; graphemeEnds does this for a whole list.
 */
#include "platform/ui/grapheme.h"

#include <algorithm>
#include <iterator>

namespace platform {
namespace {

enum class Kind {
    Other,
    CR,
    LF,
    Control,
    Extend,
    ZWJ,
    Regional_Indicator,
    Prepend,
    SpacingMark,
    L,
    V,
    T,
    LV,
    LVT,
    ExtPict,
};

struct Range {
    char32_t first, last;
    Kind kind;
};

constexpr Range kTable[] = {
#include "platform/ui/grapheme_table.inc"
};

Kind kindOf(char32_t cp) {
    // Hangul syllables: every 28th from U+AC00 has no final consonant.
    if (cp >= 0xAC00 && cp <= 0xD7A3) return (cp - 0xAC00) % 28 == 0 ? Kind::LV : Kind::LVT;
    const Range* end = std::end(kTable);
    // The last range starting at or before cp is the only candidate, which needs the table sorted
    // by first and free of overlaps. A code point in a gap between ranges is Other.
    const Range* r =
        std::upper_bound(std::begin(kTable), end, cp,
                         [](char32_t value, const Range& range) { return value < range.first; });
    if (r == std::begin(kTable)) return Kind::Other;
    --r;
    return cp <= r->last ? r->kind : Kind::Other;
}

bool isControlLike(Kind k) {
    return k == Kind::Control || k == Kind::CR || k == Kind::LF;
}

}  // namespace

bool GraphemeBreaker::startsCluster(char32_t cp) {
    const Kind next = kindOf(cp);
    bool starts = true;
    if (prev_ >= 0) {
        const Kind prev = static_cast<Kind>(prev_);
        // The rules in Unicode's order: the first that applies decides.
        if (prev == Kind::CR && next == Kind::LF)
            starts = false;
        else if (isControlLike(prev) || isControlLike(next))
            starts = true;
        else if (prev == Kind::L &&
                 (next == Kind::L || next == Kind::V || next == Kind::LV || next == Kind::LVT))
            starts = false;
        else if ((prev == Kind::LV || prev == Kind::V) && (next == Kind::V || next == Kind::T))
            starts = false;
        else if ((prev == Kind::LVT || prev == Kind::T) && next == Kind::T)
            starts = false;
        else if (next == Kind::Extend || next == Kind::ZWJ || next == Kind::SpacingMark)
            starts = false;
        else if (prev == Kind::Prepend)
            starts = false;
        else if (prev == Kind::ZWJ && next == Kind::ExtPict && joinerAfterPictograph_)
            starts = false;
        else if (prev == Kind::Regional_Indicator && next == Kind::Regional_Indicator &&
                 regionalRun_ % 2 == 1)
            starts = false;
    }
    // Updated after the decision, which therefore sees the count before cp: of four regional
    // indicators in a row, the second and fourth see 1 and 3 and join, while the third sees 2 and
    // starts a new flag.
    regionalRun_ = next == Kind::Regional_Indicator ? regionalRun_ + 1 : 0;
    // Must come before inPictograph_ is updated, since the joiner itself clears that flag.
    joinerAfterPictograph_ = next == Kind::ZWJ && inPictograph_;
    inPictograph_ = next == Kind::ExtPict || (next == Kind::Extend && inPictograph_);
    prev_ = static_cast<int>(next);
    return starts;
}

std::vector<size_t> graphemeEnds(const std::vector<char32_t>& codePoints) {
    std::vector<size_t> ends;
    GraphemeBreaker breaker;
    // The breaker is fed the first code point too, as later decisions depend on it; only its
    // position is left out.
    for (size_t i = 0; i < codePoints.size(); ++i)
        if (breaker.startsCluster(codePoints[i]) && i > 0) ends.push_back(i);
    if (!codePoints.empty()) ends.push_back(codePoints.size());
    return ends;
}

}  // namespace platform
