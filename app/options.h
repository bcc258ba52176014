// The command line of spinarena: what a run is asked to do, parsed from argv
// without side effects, so that a wrong option is refused before anything
// (the window, the saved progress) is touched.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace app {

enum class MatchMode { Online, Ai };

// How the autoplay pilot plays a match. The good pilot is the default; the
// others stand in for weaker players when a change is judged over many
// matches.
enum class PilotModel {
    Good,      // forages, chases lighter bodies, flees heavier ones, splits when safe
    FleeOnly,  // only ever runs from the nearest heavier body in sight; never splits
    Idle,      // never touches the stick nor the split button
    Greedy,    // forages and chases, never flees, splits whenever it can
    Human,     // a new player: reads the screen late and steers a little off
};

// The window's size in points (before any display scaling).
struct WindowSize {
    static constexpr int kMinSide = 270, kMaxSide = 16384;
    int width = 1280, height = 720;
};

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool autoplay = false;
    std::string scene = "Splash";
    // Unset: the match mode is left to the menu (or to the pilot's choice).
    std::optional<MatchMode> mode;
    // Unset: the good pilot. Only with --autoplay.
    std::optional<PilotModel> pilot;
    // Game time (unscaled virtual seconds), so a paused match still ends a run.
    std::optional<double> seconds;
    // Game seconds of a match after which the pilot quits it; unset: the
    // pilot's own patience. Only with --autoplay.
    std::optional<double> patience;
    std::optional<uint64_t> seed;
    std::string dataDir;
    // A replay file or link to play instead of the game; empty: none.
    std::string replay;
    std::string reportPath;
    std::string screenshotPath;
    std::string galleryPath;
    // Unset: the window backend's own size, 1280x720.
    std::optional<WindowSize> window;
    bool fullscreen = false;
    // The program's own messages (the system channel) and the game's
    // diagnostic lines (the game channel); unset keeps the channel's default.
    std::optional<platform::log::Level> logLevel;
    std::optional<platform::log::Level> gameLogLevel;
};

// Either the options or one line saying what is wrong with the command line.
struct ParseResult {
    std::optional<Options> options;
    std::string error;
};

ParseResult parseOptions(const std::vector<std::string>& args);
ParseResult parseOptions(int argc, const char* const* argv);

// The name --pilot takes for a model: "good", "flee-only", "idle", "greedy".
const char* pilotModelName(PilotModel model);

// The --help text; lists every option.
std::string usageText();
std::string versionText();

// The scenes a run may start in, as the scene list names them.
const std::vector<std::string>& startableScenes();

}  // namespace app
