// Grapheme clusters: what a reader takes for one character, such as a
// letter with its accents, a flag (two regional indicators) or an emoji
// joined from several with zero-width joiners. Cutting text between two
// code points of one cluster leaves a broken glyph, so text is only ever
// cut where a cluster ends. The rules are Unicode's extended grapheme
// clusters (UAX #29) over the property table made by
// scripts/make-grapheme-table.py.
#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// Feeds code points one at a time and says, for each, whether a cluster
// ends just before it.
class GraphemeBreaker {
  public:
    // True when `cp` starts a new cluster (always for the first one).
    bool startsCluster(char32_t cp);

  private:
    int prev_ = -1;              // the previous code point's break kind, -1 at the start
    int regionalRun_ = 0;        // regional indicators just before
    bool inPictograph_ = false;  // an emoji then only extenders so far
    bool joinerAfterPictograph_ = false;
};

// The positions in `codePoints` where clusters end: ascending, the last
// one codePoints.size() (none for empty input).
std::vector<size_t> graphemeEnds(const std::vector<char32_t>& codePoints);

}  // namespace platform
