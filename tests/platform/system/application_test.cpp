/*
 * Checks how text is escaped for the query part of a web address, and how the application object
 * keeps and hands on addresses to open. The escaping runs over a table of inputs and results. The
 * address test shares one object per world, so its second part builds on the first.
 */
#include "platform/system/application.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace {

TEST(EncodeQueryValue, UnreservedCharactersStayAndEveryOtherByteIsEscaped) {
    struct Case {
        std::string value, expected;
    };
    const Case cases[] = {
        {"com.example.spin_arena", "com.example.spin_arena"},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"", ""},
        {"Spin Makers", "Spin%20Makers"},
        {"a&b=c", "a%26b%3Dc"},
        {"/?#[]@+", "%2F%3F%23%5B%5D%40%2B"},
        {"%", "%25"},
        {"\xC3\x9C"
         "ber",
         "%C3%9Cber"},  // UTF-8 bytes, upper-case hex
        {std::string("a\0b", 3), "a%00b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::encodeQueryValue(c.value), c.expected) << c.value;
}

TEST(Application, OpenUrlRecordsTheAddressAndUsesTheOpenerWhenThereIsOne) {
    platform::World world;
    auto& app = platform::applicationOf(world);
    EXPECT_EQ(&app, &platform::applicationOf(world));
    // No opener is set yet, so this address is recorded but never handed on, which is why "handed"
    // ends with one entry.
    app.openUrl("https://example.org/a");
    std::vector<std::string> handed;
    app.urlOpener = [&](const std::string& url) {
        handed.push_back(url);
        return false;  // a failed open is still recorded and does not throw
    };
    app.openUrl("https://example.org/b");
    EXPECT_EQ(app.openedUrls(),
              (std::vector<std::string>{"https://example.org/a", "https://example.org/b"}));
    EXPECT_EQ(handed, (std::vector<std::string>{"https://example.org/b"}));
}

}  // namespace
