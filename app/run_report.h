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

struct RunReport {
    uint64_t seed = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    int64_t frames = 0;
    int64_t fixedSteps = 0;
    std::string scene;
    int matchesFinished = 0;
    std::vector<StoreValue> store;  // sorted by key
    std::optional<MatchReport> match;
};

// Pretty-printed, keys in a fixed order; text that is not valid UTF-8 has
// its bad bytes replaced rather than failing the whole report.
std::string toJson(const RunReport& report);
// False, with the reason in `error`, when the file cannot be written.
bool writeReportFile(const RunReport& report, const std::string& path, std::string* error);

}  // namespace app
