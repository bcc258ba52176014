// Replays end to end, through the program as a user runs it: the matches of
// a piloted run (the first straight from the start, the later ones after a
// trip through the menus) each play back to the very record they made, and
// the whole report of a replay is the report of the recording stopped at
// the same frame. A file or link that is not a replay this build can play
// is refused in one line.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "game/replay/replay_codec.h"
#include "game/replay/replay_folder.h"
#include "tests/app/report_digest.h"
#include "testkit/program_run.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class ReplayRun : public ::testing::Test {
  protected:
    // The process id keeps test programs running side by side out of each other's folders; SetUp
    // clears what an earlier process with the same id may have left.
    fs::path dir = fs::temp_directory_path() / ("spinarena-replay-run-" + std::to_string(getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the program and returns its report, or a null value if none was written. A bad exit
    // status is recorded as a failure but does not stop the test, so callers check sizes before
    // they index.
    nlohmann::json run(const std::string& args) {
        const fs::path report = dir / "r.json";
        // An old report must go first: dir is shared by the runs of one test, and a run that wrote
        // nothing would otherwise pass with the report of the run before.
        fs::remove(report);
        const spintest::Exit e = spintest::runProgram(args + " --report " + report.string(),
                                                      "XDG_DATA_HOME=" + (dir / "home").string());
        EXPECT_EQ(e.status, 0) << "spinarena " << args << "\n" << e.output;
        std::ifstream in(report);
        std::stringstream text;
        text << in.rdbuf();
        return text.str().empty() ? nlohmann::json() : nlohmann::json::parse(text.str());
    }
    // Returns full paths in the order listReplays gives them. The tests lean on that order: file i
    // is taken for match i, and file 0 for the first match.
    std::vector<fs::path> replays(const fs::path& data) {
        std::vector<fs::path> out;
        const std::string folder = game::replayFolderOf(data.string());
        for (const std::string& n : game::listReplays(folder)) out.push_back(fs::path(folder) / n);
        return out;
    }
};

TEST_F(ReplayRun, EveryMatchOfAPilotedRunPlaysBackToItsOwnRecord) {
    const fs::path data = dir / "data";
    const nlohmann::json recorded =
        run("--headless --autoplay --seconds 420 --seed 3 --data-dir " + data.string());
    const auto& matches = recorded["matches"];
    const std::vector<fs::path> files = replays(data);
    ASSERT_GE(matches.size(), 2u) << "the run should reach more than one result page";
    ASSERT_EQ(files.size(), matches.size());
    for (size_t i = 0; i < files.size(); ++i) {
        // Each replay is played in a program run of its own, so its report must hold exactly one
        // match, equal to the one at the same place in the recording's list.
        const nlohmann::json played = run("--headless --replay " + files[i].string());
        ASSERT_EQ(played["matches"].size(), 1u) << files[i];
        EXPECT_EQ(played["matches"][0], matches[i]) << "match " << i << " of the run";
        EXPECT_TRUE(played["match"]["result_page_open"].get<bool>());
    }
}

TEST_F(ReplayRun, AReplaysReportIsTheRecordingsStoppedAtTheSameFrame) {
    const fs::path data = dir / "data";
    run("--headless --autoplay --scene InGame --mode ai --seconds 200 --seed 5 --data-dir " +
        data.string());
    const std::vector<fs::path> files = replays(data);
    ASSERT_FALSE(files.empty());
    const nlohmann::json played = run("--headless --replay " + files[0].string());
    // The recording went on past its first match, so its own report cannot be compared. Its replay
    // tells how many frames that match took, and a second recording with the same seed is stopped
    // there.
    const int64_t frames = played["frames"].get<int64_t>();
    char seconds[64];
    // Frames become seconds at 60 a second, so 7500 frames give 125. Seventeen significant digits
    // read back as the same double; fewer could end the second run a frame early or late.
    std::snprintf(seconds, sizeof seconds, "%.17g", double(frames) / 60.0);
    // A fresh data folder, so that nothing the first recording stored can affect the second.
    const fs::path again = dir / "again";
    const nlohmann::json recorded =
        run(std::string("--headless --autoplay --scene InGame --mode ai --seed 5 --seconds ") + seconds +
            " --data-dir " + again.string());
    EXPECT_EQ(spintest::reportDigest(played), spintest::reportDigest(recorded))
        << played.dump(1) << "\n" << recorded.dump(1);

    // The same replay as a link, the way a browser page shares it.
    std::ifstream in(files[0], std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string link = "'https://example.org/spin/#replay=" + game::base64UrlEncode(bytes.str()) + "'";
    EXPECT_EQ(spintest::reportDigest(run("--headless --replay " + link)), spintest::reportDigest(played));
}

TEST_F(ReplayRun, WhatIsNotAPlayableReplayIsRefusedInOneLine) {
    game::Replay other;
    // The rest of this replay is filled in and properly encoded, so that the rules version is what
    // it gets refused for.
    other.rulesVersion = game::kRulesVersion + 1;
    other.start.random = {1, {1, 2, 3, 4}};
    other.start.playerName = "Other";
    other.frameTicks.assign(10, 1);
    std::ofstream(dir / "other-rules.replay", std::ios::binary) << game::encodeReplay(other);
    std::ofstream(dir / "garbage.replay", std::ios::binary) << std::string(5000, '\x7f');
    fs::create_directory(dir / "folder.replay");
    struct Case {
        std::string arg;
        const char* says;
    };
    // Each argument fails for its own reason: the rules version, the content, the kind of file, a
    // missing file, and characters outside the base64url alphabet in a link.
    const Case cases[] = {
        {(dir / "other-rules.replay").string(), "rules version"},
        {(dir / "garbage.replay").string(), "not a replay this game can play"},
        {(dir / "folder.replay").string(), "not a regular file"},
        {(dir / "missing.replay").string(), "no such file"},
        {"'https://example.org/#replay=AAAA$$$'", "base64url"},
    };
    for (const Case& c : cases) {
        // Calls runProgram directly because run() expects status 0. A report path is still passed,
        // so that its absence afterwards shows that no report was written.
        const spintest::Exit e = spintest::runProgram("--headless --replay " + c.arg + " --report " +
                                                      (dir / "no.json").string());
        EXPECT_EQ(e.status, 1) << c.arg << "\n" << e.output;
        EXPECT_NE(e.output.find(c.says), std::string::npos) << e.output;
        // Exactly one newline means one complete line of output.
        EXPECT_EQ(std::count(e.output.begin(), e.output.end(), '\n'), 1) << e.output;
        EXPECT_FALSE(fs::exists(dir / "no.json"));
    }
}

}  // namespace
}  // namespace app
