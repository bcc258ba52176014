/*
 * Looks a character up by binary search in a table of code point ranges; the name check narrows
 * that result.
 */
#include "content/text/font_coverage.h"

#include <algorithm>
#include <iterator>

namespace content {
namespace {

struct Range {
    char32_t first, last;
};

// Ranges must ascend without overlapping, since the search tests just one of them.
constexpr Range kDrawn[] = {
#include "content/text/font_coverage.inc"
};

}  // namespace

bool bodyFontsCanDraw(char32_t cp) {
    const Range* after = std::upper_bound(std::begin(kDrawn), std::end(kDrawn), cp,
                                          [](char32_t c, const Range& r) { return c < r.first; });
    // Only the last range starting at or before cp can hold it; `last` is inclusive.
    return after != std::begin(kDrawn) && cp <= (after - 1)->last;
}

bool nameCanShow(char32_t cp) {
    return cp != 0x200C && cp != 0x200D && bodyFontsCanDraw(cp);
}

}  // namespace content
