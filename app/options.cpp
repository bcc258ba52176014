/*
 * Turns the command line into an Options value or into one line that says why it cannot.
 * parseOptions reads the arguments from left to right, looks each name up first among the plain
 * switches and then in a table of options with values, and lets the table's entry check the text
 * and store it. Only after the last argument are the options checked against each other, so their
 * order on the line does not matter. The first problem found ends the parse, and text quoted from
 * the user passes through shown() on its way into the message.
 */
#include "app/options.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>

#include <fmt/format.h>

#include "game/frontend/scene_names.h"

namespace app {
namespace {

// Plain decimal only: strtod also reads "inf", "nan" and hexadecimal
// ("0x10" is 16), none of which a person means by a number of seconds.
// The upper bound keeps the frame count of a headless run in range.
constexpr double kMostSeconds = 1e9;

// Writes `out` only on success. "1e3" gives 1000; "-5" gets past the character test and is refused
// as not positive.
bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    // Also keeps out leading blanks, which strtod would skip without a word.
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != 'e' && c != 'E' &&
            c != '+' && c != '-')
            return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // The end test catches what the character test lets by: "1e" and "1-2" both stop at 1 with
    // text left over. ERANGE covers both directions, "1e999" and "1e-999".
    if (errno == ERANGE || *end != '\0' || !std::isfinite(v) || v <= 0 || v > kMostSeconds)
        return false;
    out = v;
    return true;
}

bool parseSeed(const std::string& text, uint64_t& out) {
    // strtoull accepts a sign and wraps negative numbers around; a seed is
    // plain decimal digits only.
    if (text.empty() || text.size() > 20) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // strtoull leaves errno alone on success, so an old ERANGE has to be cleared. The length test
    // alone is not enough: 18446744073709551616 has 20 digits too and is one past the largest
    // seed.
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    out = static_cast<uint64_t>(v);
    return true;
}

// "WIDTHxHEIGHT" in window points, each side within what a window can be.
bool parseWindowSize(const std::string& text, WindowSize& out) {
    // Splits at the first 'x': "1280x720" gives "1280" and "720". A second 'x' lands in the height
    // and fails the digit test there.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto side = [](const std::string& digits, int& v) {
        // At most five digits, so the value is 99999 or less and std::stoi cannot throw for being
        // out of range.
        if (digits.empty() || digits.size() > 5) return false;
        for (char c : digits)
            if (c < '0' || c > '9') return false;
        v = std::stoi(digits);
        return v >= WindowSize::kMinSide && v <= WindowSize::kMaxSide;
    };
    // The width is stored before the height is looked at, so after a refusal `out` may be half
    // written.
    return side(text.substr(0, x), out.width) && side(text.substr(x + 1), out.height);
}

// One option that takes a value. `apply` checks the text and stores it, or returns false with the
// Options unchanged; `what` ends the message both for a missing value and for a bad one.
struct ValueOption {
    const char* name;
    const char* what;  // says what a good value looks like
    std::function<bool(const std::string&, Options&)> apply;
};

// Built on the first call and kept, so parseOptions can hold a pointer to a row. A new row also
// needs its lines in usageText(), which is written by hand.
const std::vector<ValueOption>& valueOptions() {
    static const std::vector<ValueOption> table = {
        {"--scene", "one of Splash, Menu, InGame",
         [](const std::string& v, Options& o) {
             // The match is exact, case included. The comma in the return stores the value first
             // and then yields true.
             for (const auto& s : startableScenes())
                 if (v == s) return o.scene = v, true;
             return false;
         }},
        {"--mode", "online or ai",
         [](const std::string& v, Options& o) {
             if (v == "online") return o.mode = MatchMode::Online, true;
             if (v == "ai") return o.mode = MatchMode::Ai, true;
             return false;
         }},
        {"--pilot", "good, flee-only, idle, greedy or human",
         [](const std::string& v, Options& o) {
             // Goes through the models and compares their printed names, so the spelling lives in
             // pilotModelName() alone. A new model has to be added to this list as well, or
             // --pilot will not accept it.
             for (PilotModel m :
                  {PilotModel::Good, PilotModel::FleeOnly, PilotModel::Idle, PilotModel::Greedy,
                   PilotModel::Human})
                 if (v == pilotModelName(m)) return o.pilot = m, true;
             return false;
         }},
        {"--seconds", "a positive decimal number of seconds, at most 1000000000",
         [](const std::string& v, Options& o) {
             double s = 0;
             if (!parseSeconds(v, s)) return false;
             o.seconds = s;
             return true;
         }},
        {"--patience", "a positive decimal number of seconds, at most 1000000000",
         [](const std::string& v, Options& o) {
             double s = 0;
             if (!parseSeconds(v, s)) return false;
             o.patience = s;
             return true;
         }},
        {"--seed", "a whole number from 0 to 18446744073709551615",
         [](const std::string& v, Options& o) {
             uint64_t s = 0;
             if (!parseSeed(v, s)) return false;
             o.seed = s;
             return true;
         }},
        {"--replay", "a replay file or a replay link",
         [](const std::string& v, Options& o) { return !v.empty() && (o.replay = v, true); }},
        {"--data-dir", "a folder",
         [](const std::string& v, Options& o) { return !v.empty() && (o.dataDir = v, true); }},
        {"--report", "a file name",
         [](const std::string& v, Options& o) { return !v.empty() && (o.reportPath = v, true); }},
        {"--screenshot", "a file name",
         [](const std::string& v, Options& o) {
             // An empty value, as in "--screenshot=", is refused, because the later checks take an
             // empty path to mean that the option was not given.
             return !v.empty() && (o.screenshotPath = v, true);
         }},
        {"--gallery", "a file name",
         [](const std::string& v, Options& o) { return !v.empty() && (o.galleryPath = v, true); }},
        {"--window", "WIDTHxHEIGHT, each from 270 to 16384, e.g. 1280x720",
         [](const std::string& v, Options& o) {
             // Parsed into a local, so that a good width with a bad height never reaches the
             // options.
             WindowSize size;
             if (!parseWindowSize(v, size)) return false;
             o.window = size;
             return true;
         }},
        {"--log-level", "off, error, info or debug",
         [](const std::string& v, Options& o) {
             platform::log::Level l{};
             if (!platform::log::parseLevel(v, l)) return false;
             o.logLevel = l;
             return true;
         }},
        {"--game-log", "off, error, info or debug",
         [](const std::string& v, Options& o) {
             platform::log::Level l{};
             if (!platform::log::parseLevel(v, l)) return false;
             o.gameLogLevel = l;
             return true;
         }},
    };
    return table;
}

// The options that are switched on by their name alone.
bool Options::*findFlag(const std::string& arg) {
    // Each name is paired with the member it sets, which lets "-h" and "--help" share one field.
    static const std::pair<const char*, bool Options::*> flags[] = {
        {"--help", &Options::help},         {"-h", &Options::help},
        {"--version", &Options::version},   {"--headless", &Options::headless},
        {"--autoplay", &Options::autoplay}, {"--fullscreen", &Options::fullscreen},
    };
    for (const auto& [name, field] : flags)
        if (arg == name) return field;
    return nullptr;
}

// A value as the refusal shows it, on one short line: bytes that would
// break the line or steer the terminal (a newline, an escape, anything past
// ASCII, where UTF-8's own control characters and direction overrides lie)
// appear as \xNN, and a long value is cut, with its length said.
std::string shown(const std::string& text) {
    // Counts bytes of the input, not of the output: each escaped byte takes four characters, so
    // the shown part can grow to 480.
    constexpr size_t kShownBytes = 120;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kShownBytes; ++i) {
        // Unsigned, so that bytes past ASCII print as two hex digits: the UTF-8 bytes C3 A9 appear
        // as \xc3\xa9.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c >= 0x7F)
            out += fmt::format("\\x{:02x}", c);
        else
            out += static_cast<char>(c);
    }
    if (text.size() > kShownBytes) out += fmt::format("... ({} bytes in all)", text.size());
    return out;
}

// Leaves the options empty, which is how main tells a refusal from a good parse.
ParseResult fail(std::string line) {
    return {std::nullopt, std::move(line)};
}

}  // namespace

const char* pilotModelName(PilotModel model) {
    switch (model) {
        case PilotModel::Good:
            return "good";
        case PilotModel::FleeOnly:
            return "flee-only";
        case PilotModel::Idle:
            return "idle";
        case PilotModel::Greedy:
            return "greedy";
        case PilotModel::Human:
            return "human";
    }
    return "good";
}

const std::vector<std::string>& startableScenes() {
    static const std::vector<std::string> scenes = {game::kSplashScene, game::kMenuScene,
                                                    game::kInGameScene};
    return scenes;
}

// A repeated option overwrites its earlier value. --help does not stop the parse, so a mistake
// after it is still refused.
ParseResult parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // Both "--name value" and "--name=value".
        std::optional<std::string> inlineValue;
        // Cut at the first '=', so the value may hold more of them. Only names with two dashes are
        // split: "-h=1" stays whole and ends as an unknown option.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // Switches come first and never take the next argument as a value.
        if (bool Options::*flag = findFlag(arg)) {
            if (inlineValue) return fail("option " + arg + " takes no value");
            o.*flag = true;
            continue;
        }
        const ValueOption* opt = nullptr;
        for (const auto& v : valueOptions())
            if (arg == v.name) opt = &v;
        if (!opt) {
            if (arg.rfind("-", 0) == 0) return fail("unknown option '" + shown(arg) + "'");
            return fail("unexpected argument '" + shown(arg) + "'");
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Whatever comes next is the value, even with a leading dash: "--patience -5" is
            // refused as a bad value, not as an unknown option. Moving `i` on keeps the loop from
            // reading it again as an option.
            value = args[++i];
        } else {
            return fail(std::string(opt->name) + " needs a value: " + opt->what);
        }
        if (!opt->apply(value, o))
            return fail("bad value '" + shown(value) + "' for " + opt->name + ": expected " +
                        opt->what);
    }
    if (!o.replay.empty() && o.autoplay)
        return fail("--replay plays a recorded match; it cannot be used with --autoplay");
    // Compares the value, not whether the option was typed, so "--replay FILE --scene Splash"
    // passes.
    if (!o.replay.empty() && o.scene != "Splash")
        return fail("--replay starts in the recorded match; it cannot be used with --scene");
    if (!o.replay.empty() && o.seed)
        return fail("--replay plays the recorded match's own randomness; it cannot be used with --seed");
    if (o.pilot && !o.autoplay) return fail("--pilot needs --autoplay");
    if (o.patience && !o.autoplay) return fail("--patience needs --autoplay");
    if (o.headless && !o.screenshotPath.empty())
        return fail("--screenshot needs the window backend; it cannot be used with --headless");
    // With both given, the message names --window.
    if (o.headless && (o.window || o.fullscreen))
        return fail(std::string(o.window ? "--window" : "--fullscreen") +
                    " needs the window backend; it cannot be used with --headless");
    // A mode is taken only where something uses it: "--scene Menu --mode ai" is refused, and
    // adding --autoplay makes it valid.
    if (o.mode && o.scene != game::kInGameScene && !o.autoplay)
        return fail("--mode needs --scene InGame or --autoplay (the pilot then picks that mode)");
    return {o, ""};
}

ParseResult parseOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parseOptions(args);
}

std::string versionText() {
    return std::string("spinarena ") + SPIN_VERSION;
}

// The defaults and the names are repeated here by hand, so a change to the tables above must be
// made here too. main prints this for --help and below the message of a failed parse.
std::string usageText() {
    return "usage: spinarena [options]\n"
           "\n"
           "Without options the game opens in a window, from the splash scene.\n"
           "\n"
           "  --headless            no window and no sound; the virtual clock runs as fast\n"
           "                        as it can\n"
           "  --scene NAME          first scene: Splash (default), Menu or InGame\n"
           "  --mode online|ai      match mode for --scene InGame (default online); with\n"
           "                        --autoplay, the play button the pilot presses\n"
           "  --autoplay            the pilot plays: names the player, presses play, steers,\n"
           "                        splits, answers the popups, plays again\n"
           "  --pilot MODEL         how the pilot plays a match: good (default), flee-only\n"
           "                        (only runs from the nearest heavier body), idle (never\n"
           "                        steers), greedy (only eats, never runs, always splits)\n"
           "                        or human (a new player: sees late, steers a little off)\n"
           "  --patience S          with --autoplay, quit each match after S seconds of it\n"
           "                        (default 150)\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --seed N              seed of the random generator; the same seed and options\n"
           "                        give the same run\n"
           "  --replay FILE|LINK    play a recorded match (a file of the data folder's\n"
           "                        replays/, or a replay link) and stop at its result\n"
           "  --data-dir DIR        folder of the saved progress; headless runs without it\n"
           "                        keep their progress in memory only\n"
           "  --report FILE         write the run report as JSON at exit\n"
           "  --screenshot FILE     write the last rendered frame as PNG at exit (window)\n"
           "  --gallery FILE        write the sheet of all artwork as PNG and exit\n"
           "  --window WxH          size of the window in points, e.g. 1280x720 (default)\n"
           "                        or 720x1280 for an upright phone shape\n"
           "  --fullscreen          start in full screen (F11 or Alt+Enter toggles it)\n"
           "  --log-level LEVEL     the program's own messages: off, error, info (default)\n"
           "                        or debug (adds a line for each button the pilot presses)\n"
           "  --game-log LEVEL      the game's diagnostic lines, some of them at every physics\n"
           "                        step: off (default), error, info or debug\n"
           "  --version             print the version and exit\n"
           "  -h, --help            print this text and exit\n";
}

}  // namespace app
