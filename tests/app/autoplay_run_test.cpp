// End to end: the program as a user runs it, headless, with the pilot.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "app/program.h"
#include "scenes/ingame_config.h"
#include "testkit/program_run.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The process id keeps test programs running side by side out of each other's folders, and `name`
// does the same for the tests within one. Deleting first clears leftovers of an earlier process
// with the same id.
fs::path freshFolder(const char* name) {
    fs::path p = fs::temp_directory_path() / fmt::format("spinarena-{}-{}", name, getpid());
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// A file that cannot be opened yields empty text, on which json::parse throws, so a missing report
// fails the test.
json readJson(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

using spintest::Exit;
using spintest::runProgram;

TEST(AutoplayRun, FromTheSplashThroughAMatchAndBackWithTheReportAgreeingWithTheStore) {
    fs::path dir = freshFolder("autoplay");
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.seconds = 40;
    o.seed = 1;
    o.dataDir = (dir / "data").string();
    o.reportPath = (dir / "r.json").string();
    // A short match, so a short run still reaches the result page and back.
    PilotSettings pilot;
    pilot.matchPatience = 10;
    Program program(o, pilot);
    std::string error;
    ASSERT_TRUE(program.start(error)) << error;
    while (program.frame()) {
    }
    ASSERT_EQ(program.finish(), 0);

    json r = readJson(dir / "r.json");
    EXPECT_EQ(r["seed"], 1);
    EXPECT_EQ(r["frames"], 40 * 60);
    EXPECT_NEAR(r["game_seconds"].get<double>(), 40.0, 1e-6);
    EXPECT_GT(r["fixed_steps"].get<int>(), 1500);
    const json& store = r["store"];
    EXPECT_EQ(store.value("HelpFirstTime", ""), "true");  // the first-start page was answered
    EXPECT_EQ(store.value("myName", ""), "Pilot");        // typed into the empty name field
    EXPECT_GE(r["matches_finished"].get<int>(), 1);
    EXPECT_EQ(r["matches_finished"], store.value("playedCount", 0));
    EXPECT_EQ(r["matches"].size(), r["matches_finished"].get<size_t>());
    if (r["scene"] == "InGame") {
        const json& m = r["match"];
        EXPECT_GT(m["bots"].get<int>(), 0);
        EXPECT_GT(m["food_dots"].get<int>(), 0);
        // The roster keeps a bot through its fade-out, when its collider
        // no longer counts it among the bots in the arena.
        int players = 0, enemies = 0;
        for (const json& entry : m["roster"]) (entry["tag"] == "Player" ? players : enemies) += 1;
        EXPECT_EQ(players, m["player_bodies"].get<int>());
        EXPECT_GE(enemies, m["bots"].get<int>());
        EXPECT_EQ(enemies, game::ingame::kBotCount);
    } else {
        EXPECT_FALSE(r.contains("match"));
    }
    fs::remove_all(dir);
}

TEST(AutoplayRun, TheSameSeedAndOptionsGiveTheSameReport) {
    fs::path dir = freshFolder("replay");
    json reports[2];
    for (int i = 0; i < 2; ++i) {
        // No --data-dir: a headless run keeps its progress in memory, so the
        // second run starts as blank as the first and the player's own
        // folder is never written.
        fs::path report = dir / fmt::format("r{}.json", i);
        Exit e = runProgram(
            "--headless --autoplay --scene Menu --seconds 20 --seed 5 --report " + report.string(),
            "XDG_DATA_HOME=" + (dir / "home").string());
        ASSERT_EQ(e.status, 0) << e.output;
        reports[i] = readJson(report);
        // Real elapsed time differs between runs; each remaining key has to match exactly.
        reports[i].erase("wall_seconds");
    }
    EXPECT_EQ(reports[0]["scene"], "InGame");  // the pilot got a match going
    EXPECT_EQ(reports[0]["store"].value("myName", ""), "Pilot");
    // XDG_DATA_HOME points here, so an existing folder would betray a write to the player's data.
    EXPECT_FALSE(fs::exists(dir / "home"));
    EXPECT_EQ(reports[0], reports[1]) << reports[0].dump(1) << "\n---\n" << reports[1].dump(1);
    fs::remove_all(dir);
}

TEST(AutoplayRun, AWrongOptionExitsWithStatusTwoAndTouchesNoSavedProgress) {
    fs::path dir = freshFolder("badopt");
    // One unreadable number, one unknown scene and one unknown option, each followed by valid
    // paths. Neither path may exist afterwards, so the command line has to be refused before the
    // store or the report is opened.
    for (const char* bad : {"--seconds soon", "--scene Lobby", "--bogus"}) {
        Exit e = runProgram(std::string("--headless ") + bad + " --data-dir " +
                            (dir / "data").string() + " --report " + (dir / "r.json").string());
        EXPECT_EQ(e.status, 2) << bad;
        EXPECT_NE(e.output.find("usage: spinarena"), std::string::npos) << e.output;
        EXPECT_FALSE(fs::exists(dir / "data")) << bad;
        EXPECT_FALSE(fs::exists(dir / "r.json")) << bad;
    }
    Exit help = runProgram("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--autoplay"), std::string::npos);
    fs::remove_all(dir);
}

bool isPng(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    // A file under 8 bytes sets the stream's fail bit, which `in` reports below; the length 8 is
    // passed to the string because magic has no terminator.
    in.read(magic, sizeof magic);
    return in && std::string(magic, 8) == "\x89PNG\r\n\x1a\n";
}

// The screenshot run leaves out --headless, which the options refuse together with --screenshot.
TEST(AutoplayRun, GalleryAndScreenshotAreWrittenAsPng) {
    fs::path dir = freshFolder("pictures");
    Exit gallery = runProgram("--gallery " + (dir / "gallery.png").string());
    ASSERT_EQ(gallery.status, 0) << gallery.output;
    EXPECT_TRUE(isPng(dir / "gallery.png"));
    EXPECT_FALSE(fs::exists(dir / "data"));

    // The test environment gives SDL its offscreen video driver.
    Exit shot = runProgram("--scene Menu --seconds 0.5 --data-dir " + (dir / "data").string() +
                           " --screenshot " + (dir / "shot.png").string());
    ASSERT_EQ(shot.status, 0) << shot.output;
    EXPECT_TRUE(isPng(dir / "shot.png"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace app
