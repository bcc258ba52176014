// Where text is cut: Unicode's own table of grapheme-cluster breaks, and
// the cleaning of long stored text.
#include "platform/ui/text_clean.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/grapheme.h"

namespace {

// Debian's unicode-data ships the break test of the same Unicode version
// the table was made from: every line is a sequence of code points with
// "÷" (break) or "×" (no break) between them.
TEST(Graphemes, BreakWhereUnicodesOwnTestSays) {
    const char* path = "/usr/share/unicode/auxiliary/GraphemeBreakTest.txt";
    std::ifstream in(path);
    if (!in) GTEST_SKIP() << path << " is missing (scripts/install-deps.sh installs it)";
    int lines = 0;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        if (line.empty()) continue;
        std::istringstream words(line);
        std::vector<char32_t> codePoints;
        std::vector<size_t> expectedEnds;
        std::string word;
        while (words >> word) {
            if (word == "\xC3\xB7") {  // ÷
                if (!codePoints.empty()) expectedEnds.push_back(codePoints.size());
            } else if (word != "\xC3\x97") {  // not ×: a code point
                codePoints.push_back(static_cast<char32_t>(std::stoul(word, nullptr, 16)));
            }
        }
        EXPECT_EQ(platform::graphemeEnds(codePoints), expectedEnds) << line;
        ++lines;
    }
    EXPECT_GT(lines, 500) << "the whole file was read";
}

TEST(CleanText, AMillionCharactersAreCutToTheLimit) {
    const std::string huge(1000000, 'x');
    EXPECT_EQ(platform::cleanText(huge, 16), std::string(16, 'x'));
    EXPECT_EQ(platform::cleanText(huge).size(), huge.size()) << "no limit, nothing cut";
    EXPECT_EQ(platform::cleanText(std::string(1000000, '\n') + "ab", 16), "ab");
}

}  // namespace
