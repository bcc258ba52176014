/*
 * Splits the two newline-joined name lists and holds each piece to a table of expected count,
 * length range and permitted characters. A second test pins how many online names contain a space
 * and how many end in one. Both tests rely on the splitter keeping empty pieces, so a stray
 * separator changes the count instead of vanishing.
 */
#include "content/text/bot_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

// The remainder after the last '\n' is pushed even when empty: "a\nb" gives two pieces, "a\n"
// gives "a" and "", and an empty text gives one empty piece.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

struct ListForm {
    const char* label;
    const std::string& text;
    size_t count;
    size_t minLength, maxLength;
    bool spacesAllowed;
};

TEST(BotNames, ListsHaveTheirForm) {
    const ListForm forms[] = {
        {"online", content::onlinePlayerNames(), 379, 3, 19, true},
        {"offline", content::offlinePlayerNames(), 424, 2, 12, false},
    };
    for (const ListForm& f : forms) {
        SCOPED_TRACE(f.label);
        ASSERT_FALSE(f.text.empty());
        EXPECT_NE(f.text.back(), '\n') << "no separator after the last name";
        EXPECT_EQ(f.text.find('\r'), std::string::npos);
        std::vector<std::string> names = splitLines(f.text);
        EXPECT_EQ(names.size(), f.count);
        std::set<std::string> seen;
        for (const std::string& n : names) {
            EXPECT_GE(n.size(), f.minLength) << '"' << n << '"';
            EXPECT_LE(n.size(), f.maxLength) << '"' << n << '"';
            EXPECT_TRUE(seen.insert(n).second) << "duplicate " << n;
            for (char c : n)
                EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) ||
                            (f.spacesAllowed && c == ' '))
                    << '"' << n << '"';
            // An empty name has already failed the length check, but EXPECT carries on, and
            // front() on an empty string is undefined.
            if (!n.empty()) {
                EXPECT_NE(n.front(), ' ') << '"' << n << '"';
            }
        }
    }
}

TEST(BotNames, ThirteenOnlineTagsHaveASpaceAndTwoEndInOne) {
    int withSpace = 0, endingInSpace = 0;
    for (const std::string& n : splitLines(content::onlinePlayerNames())) {
        // The comparison adds 0 or 1. A name ending in a space counts here as well, so the two are
        // among the thirteen.
        withSpace += n.find(' ') != std::string::npos;
        endingInSpace += !n.empty() && n.back() == ' ';
    }
    EXPECT_EQ(withSpace, 13);
    EXPECT_EQ(endingInSpace, 2);
}

}  // namespace
