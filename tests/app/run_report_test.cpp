/*
 * Checks the JSON text of a run report by filling a RunReport by hand, passing it through toJson
 * and parsing the result back. The checks therefore concern what a reader of the file gets, not
 * its layout, apart from one search in the raw text for an escape. The last test covers writing to
 * disk, where failure comes back as false plus a message. Each test builds its own report, so
 * their order doesn't matter.
 */
#include "app/run_report.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace app {
namespace {

using nlohmann::json;

TEST(RunReport, HoldsEveryFieldAndLeavesOutTheMatchWhenThereIsNone) {
    RunReport r;
    // The largest 64-bit value: going through a double or a signed integer would change it.
    r.seed = 18446744073709551615ull;
    r.gameSeconds = 12.5;
    r.wallSeconds = 0.25;
    r.frames = 750;
    r.fixedSteps = 625;
    r.scene = "Menu";
    r.matchesFinished = 3;
    // Mixes an int, a float and a string. Widened to double, 0.1f becomes about 0.1000000015, so a
    // plain conversion would fail the check for 0.1 below.
    r.store = {{"BestScore", 41}, {"VideoCoins", 0.1f}, {"myName", std::string("Pilot")}};
    json j = json::parse(toJson(r));
    EXPECT_EQ(j["seed"].get<uint64_t>(), 18446744073709551615ull);
    EXPECT_EQ(j["game_seconds"], 12.5);
    EXPECT_EQ(j["wall_seconds"], 0.25);
    EXPECT_EQ(j["frames"], 750);
    EXPECT_EQ(j["fixed_steps"], 625);
    EXPECT_EQ(j["scene"], "Menu");
    EXPECT_EQ(j["matches_finished"], 3);
    EXPECT_EQ(j["store"]["BestScore"], 41);
    EXPECT_EQ(j["store"]["myName"], "Pilot");
    // The float as the game stored it, not its widened binary value.
    EXPECT_EQ(j["store"]["VideoCoins"].get<double>(), 0.1);
    EXPECT_FALSE(j.contains("match"));
}

TEST(RunReport, MatchSectionKeepsTheRosterOrder) {
    RunReport r;
    r.scene = "InGame";
    MatchReport m;
    m.bots = 9;
    m.foodDots = 300;
    m.resultPageOpen = true;
    // The names are out of alphabetical order, so sorting by name would show.
    m.roster = {{"Zed", "Enemy", 40}, {"me", "Player", 12}, {"Abe", "Enemy", 3}};
    r.match = m;
    json j = json::parse(toJson(r));
    ASSERT_TRUE(j.contains("match"));
    EXPECT_EQ(j["match"]["bots"], 9);
    EXPECT_EQ(j["match"]["food_dots"], 300);
    EXPECT_EQ(j["match"]["result_page_open"], true);
    // None of these was set above; counters left at their defaults must still be written.
    for (const char* key : {"coins", "boosters", "dropped_dots", "player_bodies", "myPlayerMass",
                            "enemiesKilledCount", "coinsCollectedCount"})
        EXPECT_TRUE(j["match"].contains(key)) << key;
    ASSERT_EQ(j["match"]["roster"].size(), 3u);
    EXPECT_EQ(j["match"]["roster"][0]["name"], "Zed");
    EXPECT_EQ(j["match"]["roster"][1]["tag"], "Player");
    EXPECT_EQ(j["match"]["roster"][2]["mass"], 3);
}

TEST(RunReport, MatchRecordsInOrderWithTheEaterOnlyForADeath) {
    RunReport r;
    MatchRecord death;
    death.mode = "ai";
    death.startSeconds = 5.116666666666654;  // frame sums carry float dust
    death.endSeconds = 48.7333333;
    death.eaten = true;
    death.eaterName = "Zekek6";
    death.eaterMass = 42;
    death.finalSize = 26;
    death.firstBotSeconds = 2.0166666;
    MatchRecord quit;
    quit.mode = "online";
    quit.eaterName = "ignored";  // a quit has no eater, whatever was left behind
    r.matches = {death, quit};
    json j = json::parse(toJson(r));
    ASSERT_EQ(j["matches"].size(), 2u);
    const json& d = j["matches"][0];
    EXPECT_EQ(d["mode"], "ai");
    // Times are rounded to three decimals: 5.11666… becomes 5.117 and 48.7333333 becomes 48.733.
    EXPECT_EQ(d["start_seconds"], 5.117);
    EXPECT_EQ(d["end_seconds"], 48.733);
    EXPECT_EQ(d["end"], "eaten");
    // Compares the whole object, so an extra key would fail too.
    EXPECT_EQ(d["eater"], json({{"name", "Zekek6"}, {"mass", 42}}));
    EXPECT_EQ(d["final_size"], 26);
    EXPECT_EQ(d["first_bot_seconds"], 2.017);
    for (const char* key : {"peak_mass", "bots_eaten", "coins_collected", "splits", "merges"})
        EXPECT_TRUE(d.contains(key)) << key;
    const json& q = j["matches"][1];
    EXPECT_EQ(q["end"], "quit");
    EXPECT_TRUE(q["eater"].is_null());
    // A time that was never set is written as null, with its key kept.
    EXPECT_TRUE(q["first_bot_seconds"].is_null());
    // A run with no matches still has the list, empty, whereas a missing "match" section loses its
    // key.
    EXPECT_EQ(json::parse(toJson(RunReport{}))["matches"], json::array());
}

TEST(RunReport, StringsAreEscapedAndBadUtf8DoesNotBreakTheFile) {
    RunReport r;
    r.scene = "InGame";
    const std::string awkward = "q\"uo\\te\n\ttab\x01 \xc3\xa9";
    // The literal is split because a hex escape takes in every hex digit after it, and "b" is one.
    // The byte 0xff never occurs in valid UTF-8.
    r.store = {{"myName", awkward},
               {"broken", std::string("a\xff"
                                      "b")}};
    const std::string text = toJson(r);
    json j = json::parse(text);  // throws on a malformed file
    EXPECT_EQ(j["store"]["myName"], awkward);
    EXPECT_EQ(j["store"]["broken"],
              "a\xef\xbf\xbd"
              "b");  // U+FFFD
    // Looks in the raw text, since parsing has already turned the escape back into the control
    // character.
    EXPECT_NE(text.find("\\u0001"), std::string::npos);
}

TEST(RunReport, WritingToAMissingFolderFailsWithAReason) {
    std::string error;
    EXPECT_FALSE(writeReportFile(RunReport{}, "/nonexistent-folder/r.json", &error));
    // The message must name the path that failed.
    EXPECT_NE(error.find("/nonexistent-folder/r.json"), std::string::npos);
}

}  // namespace
}  // namespace app
