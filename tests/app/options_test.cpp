/*
 * Checks the option parser without starting the program: a line of text is cut into words,
 * `parseOptions` turns them into a result, and the tests read either the filled `options` or the
 * `error`. The good and bad command lines sit in two tables, so a new rule usually means a new row
 * in one or both. The remaining tests cover the defaults, the form of a refusal, the argc/argv
 * overload and the usage and version texts.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Cuts at spaces only, with no quoting, so a newline stays inside its word; the bad-line table
// relies on this for `--seconds=1\n2`. For `--seed 0` the first word ends at 6, the second runs
// from 7 to the end at 8, and `i` becomes 9, which stops the loop.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        size_t j = line.find(' ', i);
        if (j == std::string::npos) j = line.size();
        // Two spaces in a row give `j == i`, and no empty word is passed on.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

// An option not given is told apart from one given as zero: `seed` is empty here, while `--seed 0`
// in the next test must yield a seed that equals 0.
TEST(Options, NoArgumentsIsTheGameInAWindowFromTheSplash) {
    ParseResult r = parseOptions({});
    ASSERT_TRUE(r.options) << r.error;
    const Options& o = *r.options;
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.autoplay);
    EXPECT_EQ(o.scene, "Splash");
    EXPECT_FALSE(o.mode);
    EXPECT_FALSE(o.seconds);
    EXPECT_FALSE(o.seed);
    EXPECT_FALSE(o.logLevel);
    // For the paths an empty string means not given; the bad-line table expects `--report=` and
    // `--data-dir=` to be refused, so a user cannot ask for that state by accident.
    EXPECT_TRUE(o.dataDir.empty() && o.reportPath.empty() && o.screenshotPath.empty());
}

TEST(Options, GoodCommandLines) {
    struct Case {
        const char* line;
        std::function<bool(const Options&)> holds;
    };
    // Several rows mark the edge of a range, with the neighbour just past it in the bad-line
    // table: the seed 18446744073709551615 is the largest 64-bit value, and one more is refused.
    // `--mode` appears both with `--scene InGame` and with `--autoplay`; either is enough.
    const Case cases[] = {
        {"--headless --autoplay --seconds 600 --seed 1 --report r.json",
         [](const Options& o) {
             // Comparing an optional with a value is false when it is empty, so a missing option
             // fails the row without being dereferenced.
             return o.headless && o.autoplay && o.seconds == 600.0 && o.seed == 1u &&
                    o.reportPath == "r.json";
         }},
        {"--scene InGame --mode ai",
         [](const Options& o) { return o.scene == "InGame" && o.mode == MatchMode::Ai; }},
        {"--scene=Menu", [](const Options& o) { return o.scene == "Menu"; }},
        {"--scene InGame --mode=online",
         [](const Options& o) { return o.mode == MatchMode::Online; }},
        {"--autoplay --mode ai", [](const Options& o) { return o.mode == MatchMode::Ai; }},
        {"--autoplay --pilot flee-only",
         [](const Options& o) { return o.pilot == PilotModel::FleeOnly; }},
        {"--autoplay --pilot=idle", [](const Options& o) { return o.pilot == PilotModel::Idle; }},
        {"--autoplay --pilot greedy",
         [](const Options& o) { return o.pilot == PilotModel::Greedy; }},
        {"--autoplay --pilot good", [](const Options& o) { return o.pilot == PilotModel::Good; }},
        {"--autoplay --pilot human", [](const Options& o) { return o.pilot == PilotModel::Human; }},
        {"--autoplay", [](const Options& o) { return !o.pilot && !o.patience; }},
        {"--autoplay --patience 400", [](const Options& o) { return o.patience == 400.0; }},
        {"--seconds 0.5", [](const Options& o) { return o.seconds == 0.5; }},
        {"--seconds 1e3", [](const Options& o) { return o.seconds == 1000.0; }},
        {"--seed 0", [](const Options& o) { return o.seed == 0u; }},
        {"--seed 18446744073709551615",
         [](const Options& o) { return o.seed == 18446744073709551615ull; }},
        {"--data-dir /tmp/x --log-level debug",
         [](const Options& o) {
             return o.dataDir == "/tmp/x" && o.logLevel == platform::log::Level::Debug;
         }},
        {"--log-level off",
         [](const Options& o) { return o.logLevel == platform::log::Level::Off; }},
        {"--screenshot shot.png", [](const Options& o) { return o.screenshotPath == "shot.png"; }},
        {"--gallery g.png", [](const Options& o) { return o.galleryPath == "g.png"; }},
        {"--window 720x1280 --fullscreen",
         [](const Options& o) {
             // `window` is tested first because `->` on an empty one is undefined.
             return o.window && o.window->width == 720 && o.window->height == 1280 && o.fullscreen;
         }},
        {"--window=16384x270",
         [](const Options& o) { return o.window->width == 16384 && o.window->height == 270; }},
        {"--log-level error --game-log debug",
         [](const Options& o) {
             return o.logLevel == platform::log::Level::Error &&
                    o.gameLogLevel == platform::log::Level::Debug;
         }},
        {"--help", [](const Options& o) { return o.help; }},
        {"-h", [](const Options& o) { return o.help; }},
        {"--version", [](const Options& o) { return o.version; }},
        // The last of a repeated option wins, as with most programs.
        {"--seed 4 --seed 5", [](const Options& o) { return o.seed == 5u; }},
    };
    for (const auto& c : cases) {
        ParseResult r = parseOptions(split(c.line));
        // Must be an ASSERT, since `holds` gets `*r.options` below; the first refused line
        // therefore ends the test and later rows do not run.
        ASSERT_TRUE(r.options) << c.line << ": " << r.error;
        EXPECT_TRUE(r.error.empty()) << c.line;
        EXPECT_TRUE(c.holds(*r.options)) << c.line;
    }
}

TEST(Options, BadCommandLinesSayWhatIsWrongInOneLine) {
    struct Case {
        const char* line;
        const char* mentions;
    };
    // Each row holds a part of the message, enough to tell which rule refused the line. `--help
    // --bogus` shows that asking for help does not excuse a later mistake, and the newline in
    // `1\n2` must come back as the four characters `\x0a`.
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"-x", "unknown option '-x'"},
        {"InGame", "unexpected argument 'InGame'"},
        {"--scene", "--scene needs a value"},
        {"--scene Arena", "bad value 'Arena' for --scene"},
        {"--scene ingame", "bad value 'ingame' for --scene"},
        {"--scene InGame --mode offline", "bad value 'offline' for --mode"},
        {"--seconds", "--seconds needs a value"},
        {"--seconds abc", "bad value 'abc' for --seconds"},
        {"--seconds 0", "bad value '0' for --seconds"},
        {"--seconds -5", "bad value '-5' for --seconds"},
        {"--seconds inf", "bad value 'inf' for --seconds"},
        {"--seconds nan", "bad value 'nan' for --seconds"},
        {"--seconds 1e999", "bad value '1e999' for --seconds"},
        {"--seconds 10s", "bad value '10s' for --seconds"},
        {"--seconds 0x10", "bad value '0x10' for --seconds"},
        {"--seconds=1\n2", "bad value '1\\x0a2' for --seconds"},
        {"--seconds 1e10", "bad value '1e10' for --seconds"},
        {"--seed -1", "bad value '-1' for --seed"},
        {"--seed 1.5", "bad value '1.5' for --seed"},
        {"--seed 18446744073709551616", "bad value '18446744073709551616' for --seed"},
        {"--seed 0x10", "bad value '0x10' for --seed"},
        {"--log-level verbose", "bad value 'verbose' for --log-level"},
        {"--report=", "bad value '' for --report"},
        {"--data-dir=", "bad value '' for --data-dir"},
        {"--headless --screenshot s.png", "--screenshot needs the window backend"},
        {"--mode ai", "--mode needs --scene InGame"},
        {"--autoplay --pilot lazy", "bad value 'lazy' for --pilot: expected good, flee-only"},
        {"--autoplay --pilot Idle", "bad value 'Idle' for --pilot"},
        {"--pilot idle", "--pilot needs --autoplay"},
        {"--patience 60", "--patience needs --autoplay"},
        {"--autoplay --patience 0", "bad value '0' for --patience"},
        {"--help --bogus", "unknown option '--bogus'"},
    };
    for (const auto& c : cases) {
        ParseResult r = parseOptions(split(c.line));
        // These checks do not dereference the options, so a failing row is reported and the rest
        // still run.
        EXPECT_FALSE(r.options) << c.line;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.line << " gave: " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.line;
    }
}

// A refused value comes back on one short line whatever it holds: a value
// of 100 KB is cut with its length said, and bytes past ASCII (UTF-8's own
// control characters, a direction override) are shown as numbers.
TEST(Options, ARefusedValueIsShownShortAndEscaped) {
    struct Case {
        std::string value;
        const char* shows;
        // Upper limit for the whole message in bytes, not just for the quoted value.
        size_t longest;
    };
    // The literals are broken after `\x9b` and `\xae` because a hex escape takes in as many hex
    // digits as follow: `\x9b2` would be read as one escape. The first value is 100000 sevens and
    // an `x`, hence 100001 bytes, and its message must still fit in 250.
    const Case cases[] = {
        {std::string(100000, '7') + "x", "(100001 bytes in all)", 250},
        {"1\xc2\x9b"
         "2",
         "'1\\xc2\\x9b2'", 200},  // U+009B, the terminal's escape
        {"\xe2\x80\xae"
         "5",
         "'\\xe2\\x80\\xae5'", 200},  // U+202E, right-to-left override
        {"\xff", "'\\xff'", 200},
    };
    for (const Case& c : cases) {
        // The words are handed over directly, bypassing `split`, so the value arrives as one
        // argument whatever bytes it holds.
        ParseResult r = parseOptions(std::vector<std::string>{"--seconds", c.value});
        ASSERT_FALSE(r.options);
        EXPECT_NE(r.error.find(c.shows), std::string::npos) << r.error.substr(0, 200);
        EXPECT_LE(r.error.size(), c.longest);
        // Read as unsigned, a byte such as 0xff compares as 255 and fails the upper bound on
        // platforms where plain `char` is signed too. The range is printable ASCII, which also
        // rules out newline and DEL.
        for (unsigned char ch : r.error)
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "byte " << int(ch);
    }
}

TEST(Options, ArgvFormSkipsTheProgramName) {
    const char* argv[] = {"spinarena", "--seed", "7", nullptr};
    // The 3 counts the program name and two arguments, not the closing null. Were the name not
    // skipped, it would be refused as an unexpected argument, as `InGame` is above.
    ParseResult r = parseOptions(3, argv);
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->seed, 7u);
}

TEST(Options, UsageListsEveryOption) {
    // Names are looked up as plain substrings, so the layout and wording of the usage text can
    // change freely as long as the option names stay in it.
    const std::string usage = usageText();
    for (const char* name : {"--headless", "--scene", "--mode", "--autoplay", "--pilot",
                             "--patience", "--seconds", "--seed", "--data-dir", "--report",
                             "--screenshot", "--gallery", "--log-level", "--version", "--help"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    EXPECT_EQ(versionText(), std::string("spinarena ") + SPIN_VERSION);
}

}  // namespace
}  // namespace app
