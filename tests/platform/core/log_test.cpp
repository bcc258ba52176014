// The two log channels: the game's diagnostics, off unless asked for, and
// the program's own messages, on by default and said once where asked.
#include "platform/core/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace log = platform::log;
using log::Level;
using ::testing::ElementsAre;

struct Line {
    std::string channel;
    Level level;
    std::string text;
    // ElementsAre compares with this, so channel, level and text must all match.
    bool operator==(const Line&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints a Line with it when a match fails,
// so it has to stay in the namespace of Line.
void PrintTo(const Line& l, std::ostream* os) {
    *os << l.channel << "/" << static_cast<int>(l.level) << ": " << l.text;
}

class Log : public ::testing::Test {
  protected:
    std::vector<Line> lines;
    // Levels and tap belong to the log and not to the fixture, so each test starts by putting the
    // levels back.
    void SetUp() override {
        log::resetLevels();
        log::setTap([this](const std::string& channel, Level level, const std::string& text) {
            lines.push_back({channel, level, text});
        });
    }
    void TearDown() override {
        // The tap captures this fixture, so it must be gone before the fixture is.
        log::setTap({});
        log::resetLevels();
    }
};

TEST(LogLevel, ParsesTheFourNamesAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
        Level level;
    };
    // The refused rows are near misses: wrong case, a trailing space, a number, an empty text.
    // Their level column is not used.
    const Case cases[] = {
        {"off", true, Level::Off},     {"error", true, Level::Error}, {"info", true, Level::Info},
        {"debug", true, Level::Debug}, {"DEBUG", false, Level::Off},  {"warn", false, Level::Off},
        {"", false, Level::Off},       {"debug ", false, Level::Off}, {"2", false, Level::Off},
    };
    for (const Case& c : cases) {
        // A refused text must leave this starting value in place.
        Level out = Level::Info;
        EXPECT_EQ(log::parseLevel(c.text, out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.level : Level::Info) << "left alone when refused: " << c.text;
    }
}

TEST_F(Log, ANormalRunKeepsTheGameQuietAndSaysTheSystemsMessages) {
    EXPECT_FALSE(log::gameEnabled(Level::Debug));
    // Even errors are off by default, so the gameError call below leaves no line.
    EXPECT_FALSE(log::gameEnabled(Level::Error));
    log::game("point is inside collider");
    log::gameError("no body {}", 3);
    log::system("no sound device; the game runs silent");
    EXPECT_THAT(lines,
                ElementsAre(Line{"system", Level::Info, "no sound device; the game runs silent"}));
}

TEST_F(Log, TheGamesPlainLinesAreDebugAndItsErrorLinesAreError) {
    log::setLevel(Level::Debug);
    log::game("mass {} of {}", 12, "Fidget");
    log::gameError("lost body {}", 1);
    // From here on the debug line is dropped and the error line passes, so three of the four calls
    // are seen.
    log::setLevel(Level::Error);
    log::game("hidden at error level");
    log::gameError("shown at error level");
    EXPECT_THAT(lines, ElementsAre(Line{"game", Level::Debug, "mass 12 of Fidget"},
                                   Line{"game", Level::Error, "lost body 1"},
                                   Line{"game", Level::Error, "shown at error level"}));
}

TEST_F(Log, SystemOnceSaysEachThingOnce) {
    // Six calls give two lines. The keys alternate, so remembering just the latest key would not
    // be enough to pass.
    for (int i = 0; i < 3; ++i) {
        log::systemOnce("font", "no font found; using the built-in one");
        log::systemOnce("focus", "focus lost");
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "no font found; using the built-in one");
    EXPECT_EQ(lines[1].text, "focus lost");
}

}  // namespace
