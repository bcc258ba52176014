// The replay's bytes: what is written reads back the same, and what was not
// written by the game (cut, flipped, forged, from another rules version) is
// refused with one line, never read past its end nor believed in its sizes.
#include "game/replay/replay_codec.h"

#include <gtest/gtest.h>

#include "platform/store/deflate.h"

namespace game {
namespace {

// A replay the decoder accepts, with many fields set to distinct values so that a lost or swapped
// one shows in the comparison. The refusal tests damage a copy of it, so it must stay valid
// itself: otherwise they would pass for the wrong reason.
Replay sampleReplay() {
    Replay r;
    r.start.runSeed = 7;
    r.start.random = {7, {1, 2, 3, 4}};
    r.start.clock.time = 12.5;
    r.start.clock.unscaledTime = 14.25;
    r.start.clock.frameCount = 855;
    r.start.clock.fixedStepCount = 625;
    r.start.clock.deltaTime = r.start.clock.unscaledDeltaTime = 1.0f / 60;
    r.start.accumulator = 0.0133;
    r.start.session.isForceOfflineMode = false;
    r.start.session.selectedFidgetIndex = 29;
    r.start.session.startWithBigSize = true;
    r.start.playerName = "Zoë ☺";  // a name the body faces draw, as a kept name is
    for (int i = 0; i < 3000; ++i) r.frameTicks.push_back(i % 97 == 0 ? 2 : 1);
    // A stick that turns, with a swing across the whole reach (a change
    // larger than a byte holds, taken modulo 256).
    for (int i = 0; i < 2500; ++i)
        r.stick.push_back({static_cast<int8_t>(i % 255 - 127), static_cast<int8_t>((i / 7) % 50)});
    r.stick.push_back({127, -127});
    // From the step before, the first axis changes by -254, which is 2 modulo 256: 127 + 2 = 129
    // wraps to -127 in a signed byte. The second axis makes the same swing the other way.
    r.stick.push_back({-127, 127});
    // The last press falls on frame 2999, the last of the 3000 frames, so this also covers the
    // edge of what is accepted.
    r.events = {{0, ReplayPress::Split, false}, {40, ReplayPress::Pause, true},
                {41, ReplayPress::Resume, false}, {2999, ReplayPress::Quit, false}};
    return r;
}

TEST(ReplayCodec, WhatIsWrittenReadsBackTheSameAsBytesAndAsALink) {
    const Replay r = sampleReplay();
    ReplayRead read = decodeReplay(encodeReplay(r));
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(*read.replay, r);

    const std::string link = replayLink(r, "https://example.org/play/?x=1#old");
    // The page's query stays and its old fragment gives way to the replay. This prefix is 37
    // characters long, which is why the search below starts at 37, the first character of the
    // encoded replay.
    EXPECT_EQ(link.rfind("https://example.org/play/?x=1#replay=", 0), 0u) << link;
    EXPECT_EQ(link.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", 37),
              std::string::npos);
    // Chat programs and the like may add to a link; the decoder has to stop at the "&", which is
    // not in the base64url alphabet.
    read = decodeReplayLink(link + "&utm=chat");
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(*read.replay, r);
}

TEST(ReplayCodec, AnotherRulesVersionIsRefusedNamingBothVersions) {
    Replay r = sampleReplay();
    r.rulesVersion = kRulesVersion + 4;
    const ReplayRead read = decodeReplay(encodeReplay(r));
    EXPECT_FALSE(read.replay);
    EXPECT_NE(read.error.find("rules version " + std::to_string(kRulesVersion + 4)), std::string::npos)
        << read.error;
    // The colon ends the number, so a longer version number that begins with the same digits
    // cannot pass for this one.
    EXPECT_NE(read.error.find("rules version " + std::to_string(kRulesVersion) + ":"),
              std::string::npos)
        << read.error;
}

// The body of a replay with one field changed, packed as the game packs it.
std::string withBody(const std::string& body) {
    const std::string packed = platform::deflateBytes(body);
    std::string out = "SPRP";
    out += static_cast<char>(kReplayFormatVersion);
    out += static_cast<char>(kRulesVersion);
    // Writes seven bits at a time, lowest first, with the high bit set while more follow. For
    // example 300 becomes the bytes AC 02.
    auto varint = [&](size_t v) {
        while (v >= 0x80) out += static_cast<char>(v | 0x80), v >>= 7;
        out += static_cast<char>(v);
    };
    // The packed size goes first and the unpacked size second, the order in which the test below
    // reads them back.
    varint(packed.size());
    varint(body.size());
    return out + packed;
}

TEST(ReplayCodec, DamagedOrForgedBytesAreRefusedWithOneLine) {
    // The body is unpacked so that it can be changed and packed again with matching sizes. Such
    // bytes get past the checks on the header and the packing, and only a check on the fields
    // themselves can refuse them.
    const std::string good = encodeReplay(sampleReplay());
    std::string body;
    {
        // The header is 4 + 1 + 1 + two varints; unpack what follows.
        size_t at = 6;
        // The reverse of the writer above: AC 02 gives 44 + (2 << 7) = 300. Each call moves the
        // position on, so the two sizes must be read in the order they were written.
        auto varint = [&] {
            size_t v = 0;
            for (int shift = 0;; shift += 7) {
                const auto b = static_cast<unsigned char>(good[at++]);
                v |= size_t(b & 0x7f) << shift;
                if (!(b & 0x80)) return v;
            }
        };
        const size_t packed = varint();
        const size_t size = varint();
        ASSERT_TRUE(platform::inflateBytes(std::string_view(good).substr(at, packed), size,
                                           kMaxReplayBytes, body));
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x40;
    std::string hugeSize = "SPRP";
    // After the format and rules bytes, each group of five bytes is a varint of 4294967295 (28 set
    // bits, then 15 << 28), and no data follows. The decoder must refuse the sizes rather than
    // reserve memory for them.
    hugeSize += "\x01\x01\xff\xff\xff\xff\x0f\xff\xff\xff\xff\x0f";
    std::string zeroRandom = body;
    // Bytes 16 to 47 are four words of eight bytes. The rest of the body is left as it was, so
    // nothing else can cause the refusal.
    for (size_t i = 16; i < 48; ++i) zeroRandom[i] = 0;  // the generator's four words
    const Case cases[] = {
        {"empty", ""},
        {"another file", "\x89PNG\r\n\x1a\n rest of a picture"},
        {"cut in the header", good.substr(0, 5)},
        {"cut in the packed part", good.substr(0, good.size() - 9)},
        {"bytes after the end", good + "x"},
        {"a flipped bit", flipped},
        {"sizes no replay has", hugeSize},
        {"another format", "SPRP\x09\x01\x00\x00"},
        {"a generator of zeros", withBody(zeroRandom)},
        {"a body cut short", withBody(body.substr(0, body.size() / 2))},
        {"a body with more after it", withBody(body + '\0')},
    };
    for (const Case& c : cases) {
        const ReplayRead read = decodeReplay(c.bytes);
        EXPECT_FALSE(read.replay) << c.what;
        EXPECT_FALSE(read.error.empty()) << c.what;
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << c.what;
    }
}

TEST(ReplayCodec, FieldsOutsideWhatAMatchCanRecordAreRefused) {
    // Each change is made to a fresh sample and then encoded, so the encoder must write such
    // values as they are and leave the refusal to the decoder.
    struct Case {
        const char* what;
        void (*change)(Replay&);
    };
    const Case cases[] = {
        {"a design past the last",
         [](Replay& r) { r.start.session.selectedFidgetIndex = kDesignCount; }},
        {"a joystick layout past the three", [](Replay& r) { r.start.session.joyStickType = 3; }},
        {"a frame of a whole second", [](Replay& r) { r.frameTicks[5] = 60; }},
        {"a press after the last frame",
         [](Replay& r) { r.events.back().frame = static_cast<uint32_t>(r.frameTicks.size()); }},
        {"more stick steps than physics steps",
         [](Replay& r) { r.stick.resize(r.frameTicks.size() * 2, StickStep{}); }},
        {"a name with a line break", [](Replay& r) { r.start.playerName = "two\nlines"; }},
        {"a name longer than the field keeps",
         [](Replay& r) { r.start.playerName = std::string(40, 'a'); }},
        {"an empty name", [](Replay& r) { r.start.playerName.clear(); }},
        {"a clock that is not a number", [](Replay& r) { r.start.clock.time = 0.0 / 0.0; }},
        {"a time scale above one", [](Replay& r) { r.start.clock.timeScale = 3; }},
        {"a stick step of -128",
         [](Replay& r) {
             // Stick values run from -127 to 127, the same reach both ways; -128 fits the signed
             // byte but lies outside that range.
             r.stick[3] = {-128, 0};
         }},
    };
    for (const Case& c : cases) {
        Replay r = sampleReplay();
        c.change(r);
        const ReplayRead read = decodeReplay(encodeReplay(r));
        EXPECT_FALSE(read.replay) << c.what;
        EXPECT_FALSE(read.error.empty()) << c.what;
    }
}

TEST(ReplayCodec, LinksThatAreNotBase64UrlOrTooLongAreRefused) {
    EXPECT_FALSE(decodeReplayLink("https://example.org/#replay=").replay);
    EXPECT_FALSE(decodeReplayLink("https://example.org/#replay=ab*cd").replay);
    // One base64 character carries six bits, too few for a single byte.
    EXPECT_FALSE(decodeReplayLink("https://example.org/#replay=A").replay);
    // Four characters make three bytes, so this text would decode to about one and a half times
    // the largest replay allowed.
    EXPECT_FALSE(decodeReplayLink(std::string("#replay=") + std::string(kMaxReplayBytes * 2, 'A')).replay);
    // Five bytes are 40 bits and take seven characters; the form used in links carries no "="
    // padding at the end.
    EXPECT_EQ(base64UrlDecode("SGVsbG8", 100), std::optional<std::string>("Hello"));
    EXPECT_EQ(base64UrlEncode("Hello"), "SGVsbG8");
}

}  // namespace
}  // namespace game
