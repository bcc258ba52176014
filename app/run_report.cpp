/*
 * Turns the plain values of a run into indented JSON text and writes that to a file. toJson builds
 * the top-level object and leaves the store, the match on screen and each finished match to one
 * helper apiece; writeReportFile makes the whole text first and then hands it to the file writer.
 * The ordered JSON type prints keys as they were inserted, so the order of entries here is the
 * output format.
 */
#include "app/run_report.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include <spdlog/fmt/fmt.h>
#include <nlohmann/json.hpp>

#include "platform/core/safe_file.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// A float widened to double prints as 0.10000000149011612; going through
// the float's own shortest form keeps the number the game stored.
double widen(float f) {
    // For example, 0.1f formats as "0.1", which parses to the double that prints as 0.1.
    return std::stod(fmt::format("{}", f));
}

Json storeJson(const std::vector<StoreValue>& store) {
    // Made an object at once, so that an empty store prints as {} and not as null.
    Json out = Json::object();
    for (const auto& e : store) {
        if (auto* i = std::get_if<int>(&e.value))
            out[e.key] = *i;
        else if (auto* f = std::get_if<float>(&e.value))
            out[e.key] = widen(*f);
        else
            out[e.key] = std::get<std::string>(e.value);
    }
    return out;
}

Json matchJson(const MatchReport& m) {
    Json roster = Json::array();
    for (const auto& r : m.roster)
        roster.push_back({{"name", r.name}, {"tag", r.tag}, {"mass", r.mass}});
    return {{"bots", m.bots},
            {"food_dots", m.foodDots},
            {"coins", m.coins},
            {"boosters", m.boosters},
            {"dropped_dots", m.droppedDots},
            {"player_bodies", m.playerBodies},
            {"myPlayerMass", m.myPlayerMass},
            {"enemiesKilledCount", m.enemiesKilledCount},
            {"coinsCollectedCount", m.coinsCollectedCount},
            {"result_page_open", m.resultPageOpen},
            {"roster", roster}};
}

// Game times summed frame by frame carry float dust; a millisecond is as
// fine as any reader of a match record needs.
double millis(double seconds) {
    // 12.3456 becomes 12345.6, rounds to 12346 and comes back as 12.346.
    return std::round(seconds * 1000) / 1000;
}

Json matchRecordJson(const MatchRecord& m) {
    Json eater = nullptr;
    // Null covers both a quit and a death whose eater is not known; "end" tells the two apart.
    if (m.eaten && !m.eaterName.empty()) eater = {{"name", m.eaterName}, {"mass", m.eaterMass}};
    // Null keeps "no bot eaten" distinct from a bot eaten at second 0.
    Json firstBot = m.firstBotSeconds ? Json(millis(*m.firstBotSeconds)) : Json(nullptr);
    return {{"mode", m.mode},
            {"start_seconds", millis(m.startSeconds)},
            {"end_seconds", millis(m.endSeconds)},
            {"end", m.eaten ? "eaten" : "quit"},
            {"eater", eater},
            {"final_size", m.finalSize},
            {"peak_mass", m.peakMass},
            {"bots_eaten", m.botsEaten},
            {"coins_collected", m.coinsCollected},
            {"splits", m.splits},
            {"merges", m.merges},
            {"first_bot_seconds", firstBot}};
}

}  // namespace

std::string toJson(const RunReport& r) {
    Json j = {{"seed", r.seed},
              {"game_seconds", r.gameSeconds},
              {"wall_seconds", r.wallSeconds},
              {"frames", r.frames},
              {"fixed_steps", r.fixedSteps},
              {"scene", r.scene},
              {"matches_finished", r.matchesFinished},
              {"store", storeJson(r.store)}};
    // Without a match the key is left out altogether, unlike the null fields of a match record.
    if (r.match) j["match"] = matchJson(*r.match);
    Json matches = Json::array();
    for (const MatchRecord& m : r.matches)
        matches.push_back(matchRecordJson(m));
    j["matches"] = matches;
    return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool writeReportFile(const RunReport& report, const std::string& path, std::string* error) {
    const std::string text = toJson(report);
    std::string why;
    if (platform::safe_file::writeReplacing(path, {{text.data(), text.size()}}, why)) return true;
    // Callers that do not want the reason may pass null.
    if (error) *error = why;
    return false;
}

}  // namespace app
