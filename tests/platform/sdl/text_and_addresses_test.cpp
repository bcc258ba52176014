#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/pointer_mapping.h"
#include "platform/sdl/utf8.h"
#include "platform/sdl/web_address.h"

namespace {

using namespace platform;

std::vector<uint32_t> decode(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t pos = 0; pos < s.size();)
        out.push_back(nextCodepoint(s, pos));
    return out;
}

TEST(SdlUtf8, DecodesTextAndReplacesBrokenSequences) {
    const uint32_t R = kReplacementCodepoint;
    struct Case {
        std::string text;
        std::vector<uint32_t> codepoints;
    } cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},   // été
        {"\xE2\x82\xAC", {0x20AC}},                 // euro sign
        {"\xF0\x9F\x98\x80", {0x1F600}},            // four bytes
        {"\xC3", {R}},                              // cut off at the end
        {"\xE2\x82", {R, R}},                       // cut off, each byte replaced
        {"\x80x", {R, 'x'}},                        // a stray continuation byte
        {"\xC0\xAF", {R, R}},                       // an overlong '/'
        {"\xED\xA0\x80", {R, R, R}},                // a UTF-16 surrogate
        {"\xC3(", {R, '('}},                        // a lead byte without its tail
        {"\xF8\x88\x80\x80\x80", {R, R, R, R, R}},  // no five-byte forms
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode(c.text), c.codepoints) << c.text;
}

TEST(SdlWebAddress, OnlyWebPagesReachTheSystemOpener) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/game?name=A%20B", true},
        {"HTTP://example.org", true},
        {"http://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nrm", false},
        {"", false},
        {" https://example.org", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isWebAddress(c.url), c.opens) << c.url;
}

TEST(SdlPointerMapping, WindowPointsAndTouchesBecomeScreenPixelsFromTheLowerLeft) {
    // A high-density display: 1280 x 720 points drawn on 2560 x 1440 pixels.
    const PointerMapping m{{1280, 720}, {2560, 1440}};
    const Vec2 topLeft = m.fromWindow(0, 0), middle = m.fromWindow(640, 360);
    EXPECT_EQ(topLeft, Vec2(0, 1440));
    EXPECT_EQ(middle, Vec2(1280, 720));
    EXPECT_EQ(m.fromWindow(1280, 720), Vec2(2560, 0));
    EXPECT_EQ(m.fromTouch(0.25f, 0.25f), Vec2(640, 1080));
    // A minimised window reports no size; nothing divides by it.
    const PointerMapping none{{0, 0}, {0, 0}};
    EXPECT_EQ(none.fromWindow(10, 10), Vec2(10, -10));
}

}  // namespace
