// The program's answer to a command line, as a user sees it: the exit status
// and the first line it prints.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "testkit/program_run.h"

namespace {

using spintest::Exit;
using spintest::runProgram;

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// No display at all: what a user meets over ssh or on a console.
const std::string kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
const std::string kWayOut = "; run it inside a desktop session, or with --headless";

TEST(CommandLine, ExitStatusAndFirstLine) {
    struct Case {
        std::string environment, args;
        int status;
        std::string first;  // the whole first line, or its start when it ends in "..."
    };
    const Case cases[] = {
        {"", "-h", 0, "usage: spinarena [options]"},
        {"", "--version", 0, std::string("spinarena ") + SPIN_VERSION},
        {"", "--help=1", 2, "spinarena: option --help takes no value"},
        {"", "--version=", 2, "spinarena: option --version takes no value"},
        {"", "--headless=yes", 2, "spinarena: option --headless takes no value"},
        {"", "--fullscreen=0", 2, "spinarena: option --fullscreen takes no value"},
        {"", "--window 1280", 2, "spinarena: bad value '1280' for --window: expected WIDTHx..."},
        {"", "--window 269x480", 2, "spinarena: bad value '269x480' for --window..."},
        {"", "--window 720x1280x1", 2, "spinarena: bad value '720x1280x1' for --window..."},
        {"", "--window=-720x1280", 2, "spinarena: bad value '-720x1280' for --window..."},
        {"", "--window", 2, "spinarena: --window needs a value: WIDTHxHEIGHT..."},
        {"", "--headless --window 720x1280", 2,
         "spinarena: --window needs the window backend; it cannot be used with --headless"},
        {"", "--fullscreen --headless", 2,
         "spinarena: --fullscreen needs the window backend; it cannot be used with --headless"},
        {"", "--game-log loud", 2,
         "spinarena: bad value 'loud' for --game-log: expected off, error, info or debug"},
        {"SDL_VIDEODRIVER=nosuch", "--seconds 1", 1,
         "spinarena: cannot open the game window: nosuch not available" + kWayOut},
        {kNoDisplay, "--seconds 1", 1,
         "spinarena: cannot open the game window: no display (neither DISPLAY nor "
         "WAYLAND_DISPLAY is set)" +
             kWayOut},
        {kNoDisplay, "--headless --seconds 1", 0, ""},
        // The program's error level keeps a whole headless minute silent,
        // though the game has lines of its own at error level every step.
        {"", "--headless --autoplay --seconds 60 --seed 1 --log-level error", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment + " spinarena " + c.args);
        Exit e = runProgram(c.args, c.environment);
        EXPECT_EQ(e.status, c.status) << e.output;
        const std::string line = firstLine(e.output);
        if (c.first.ends_with("...")) {
            EXPECT_TRUE(line.starts_with(c.first.substr(0, c.first.size() - 3))) << line;
        } else {
            EXPECT_EQ(line, c.first);
        }
        if (c.status == 0 && c.first.empty()) {
            EXPECT_EQ(e.output, "");
        }
    }
}

// Each log switch governs its own channel: the program's debug level adds
// the pilot's lines and none of the game's, and the game's switch lets the
// game's lines through on their own.
TEST(CommandLine, EachLogSwitchGovernsItsOwnChannel) {
    const std::string run = "--headless --autoplay --seconds 15 --seed 1 ";
    Exit program = runProgram(run + "--log-level debug");
    ASSERT_EQ(program.status, 0) << program.output;
    EXPECT_NE(program.output.find("[system] debug: pilot: tap"), std::string::npos);
    EXPECT_EQ(program.output.find("[game]"), std::string::npos);

    Exit game = runProgram(run + "--game-log error");
    ASSERT_EQ(game.status, 0) << game.output;
    EXPECT_TRUE(game.output.starts_with("[game] error: ")) << firstLine(game.output);
    EXPECT_EQ(game.output.find("[system]"), std::string::npos);
}

// Whatever the sound library meets (no card at all, on a build machine), a
// window run prints at most one line, of its own.
TEST(CommandLine, AWindowRunWithTheSoundLibrarySaysAtMostOneLineOfItsOwn) {
    Exit e = runProgram("--scene Menu --seconds 0.2 --data-dir " + ::testing::TempDir() +
                            "spinarena-sound-data",
                        "SDL_AUDIODRIVER=alsa");
    ASSERT_EQ(e.status, 0) << e.output;
    if (!e.output.empty()) {
        EXPECT_TRUE(e.output.starts_with("[system] ")) << e.output;
        EXPECT_EQ(e.output.find('\n'), e.output.size() - 1) << e.output;
    }
}

// The window opens at the size asked for, upright too: the screenshot of
// its last frame has the window's size (the offscreen driver has no
// display scaling).
TEST(CommandLine, TheWindowOpensAtTheSizeAskedFor) {
    const std::string shot = ::testing::TempDir() + "spinarena-window-shot.png";
    Exit e = runProgram("--scene Menu --seconds 0.3 --window 720x1280 --screenshot " + shot +
                        " --data-dir " + ::testing::TempDir() + "spinarena-window-data");
    ASSERT_EQ(e.status, 0) << e.output;
    std::ifstream in(shot, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    ASSERT_TRUE(in);
    auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(be32(16), 720);
    EXPECT_EQ(be32(20), 1280);
}

}  // namespace
