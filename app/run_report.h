// The run report: what a run did, as plain values, and its JSON form.
// Collecting the values from a live world is run_report_collect.h; this
// half knows nothing of the game, so its output format is tested alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

struct StoreValue {
    std::string key;
    std::variant<int, float, std::string> value;
};

struct RosterEntry {
    std::string name;
    std::string tag;
    int mass = 0;
};

// Present when the match scene is loaded at exit.
struct MatchReport {
    int bots = 0;
    int foodDots = 0;
    int coins = 0;
    int boosters = 0;
    int droppedDots = 0;  // live ones only
    int playerBodies = 0;
    int myPlayerMass = 0;
    int enemiesKilledCount = 0;
    int coinsCollectedCount = 0;
    bool resultPageOpen = false;
    std::vector<RosterEntry> roster;  // the leaderboard's current order
};

// One finished match: from the match scene's load to its result page.
struct MatchRecord {
    std::string mode;  // "online" or "ai"
    double startSeconds = 0;  // game time (unscaled) at the load
    double endSeconds = 0;    // at the death or the quit
    bool eaten = false;       // the last body was eaten; otherwise quit
    // The bot that ate it, as it was then; empty when not known.
    std::string eaterName;
    int eaterMass = 0;
    int finalSize = 0;  // the size the result page shows
    int peakMass = 0;   // the most the player's bodies weighed together
    int botsEaten = 0;
    int coinsCollected = 0;  // as the result page counts them, 25 a coin
    int splits = 0;          // the one every match starts with included
    int merges = 0;
    // Game seconds from the start to the first bot eaten, if one was.
    std::optional<double> firstBotSeconds;
};

struct RunReport {
    uint64_t seed = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    int64_t frames = 0;
    int64_t fixedSteps = 0;
    std::string scene;
    int matchesFinished = 0;
    std::vector<MatchRecord> matches;  // in the order they finished
    std::vector<StoreValue> store;  // sorted by key
    std::optional<MatchReport> match;
};

// Pretty-printed, keys in a fixed order; text that is not valid UTF-8 has
// its bad bytes replaced rather than failing the whole report.
std::string toJson(const RunReport& report);
// False, with the reason in `error`, when the file cannot be written.
bool writeReportFile(const RunReport& report, const std::string& path, std::string* error);

}  // namespace app
