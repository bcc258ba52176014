// The replays kept in the data folder: the newest ten, within the size cap,
// and a write killed halfway leaves only whole replays under replay names.
#include "game/replay/replay_folder.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>

#include <gtest/gtest.h>

#include "game/replay/replay_codec.h"
#include "testkit/kill_loop.h"

namespace game {
namespace {

namespace fs = std::filesystem;

struct ScratchFolder {
    fs::path path = fs::temp_directory_path() /
                    ("spinarena-replays-" + std::to_string(getpid()) + "-" +
                     std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    ~ScratchFolder() { fs::remove_all(path); }
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A replay whose bytes say which one it is; with a long, jittery stick it
// packs badly, so its write takes a while and a kill can land inside it.
std::string replayBytes(int n, size_t frames = 100) {
    Replay r;
    r.start.random = {1, {1, 2, 3, static_cast<uint64_t>(n)}};
    r.start.playerName = "Match" + std::to_string(n);
    r.frameTicks.assign(frames, 1);
    uint32_t x = 2463534242u + static_cast<uint32_t>(n);
    for (size_t i = 0; i < frames; ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        r.stick.push_back({static_cast<int8_t>(int(x % 255) - 127),
                           static_cast<int8_t>(int((x >> 8) % 255) - 127)});
    }
    return encodeReplay(r);
}

int replayNumber(const std::string& bytes) {
    ReplayRead read = decodeReplay(bytes);
    if (!read.replay) return -1;
    return static_cast<int>(read.replay->start.random.s[3]);
}

TEST(ReplayFolder, KeepsTheNewestTenAndDropsTheOldest) {
    ScratchFolder dir;
    const std::string folder = replayFolderOf(dir.path.string());
    for (int n = 1; n <= 13; ++n) {
        std::string error;
        ASSERT_FALSE(saveReplay(folder, replayBytes(n), error).empty()) << error;
    }
    const std::vector<std::string> names = listReplays(folder);
    ASSERT_EQ(names.size(), kReplaysKept);
    std::vector<int> kept;
    for (const std::string& n : names) kept.push_back(replayNumber(readFile(fs::path(folder) / n)));
    EXPECT_EQ(kept, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // Nothing else is left beside them (no temporary file).
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, kReplaysKept);
}

TEST(ReplayFolder, TheTotalSizeIsCappedButTheNewestAlwaysStays) {
    ScratchFolder dir;
    const std::string folder = replayFolderOf(dir.path.string());
    // Random bytes do not pack: each replay is about a quarter of the cap.
    std::string big(kMaxReplayFolderBytes / 4, '\0');
    uint64_t x = 88172645463325252ull;
    for (char& c : big) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        c = static_cast<char>(x);
    }
    std::string error;
    for (int n = 0; n < 6; ++n) ASSERT_FALSE(saveReplay(folder, big, error).empty()) << error;
    uintmax_t total = 0;
    for (const std::string& n : listReplays(folder)) total += fs::file_size(fs::path(folder) / n);
    EXPECT_LE(total, kMaxReplayFolderBytes);
    EXPECT_GE(listReplays(folder).size(), 3u);
    const std::string huge(kMaxReplayFolderBytes + 1, 'x');
    ASSERT_FALSE(saveReplay(folder, huge, error).empty()) << error;
    EXPECT_EQ(listReplays(folder).size(), 1u);
}

// A child keeps saving large replays and is killed at some moment of it, a
// few times over: what stands under a replay's name is always whole, and the
// last replay the child finished is there.
TEST(ReplayFolder, AWriteKilledHalfwayLeavesOnlyWholeReplays) {
    ScratchFolder dir;
    const std::string folder = replayFolderOf(dir.path.string());
    int next = 1;
    for (int round = 0; round < spintest::crashKills(6); ++round) {
        const int first = next;
        const std::vector<int64_t> done = spintest::runAndKill(
            [&](const std::function<void(int64_t)>& say) {
                for (int n = first;; ++n) {
                    std::string e;
                    if (!saveReplay(folder, replayBytes(n, 60000), e).empty()) say(n);
                }
            },
            std::chrono::microseconds(3000 + 4000 * round));
        std::vector<int> kept;
        for (const std::string& n : listReplays(folder)) {
            kept.push_back(replayNumber(readFile(fs::path(folder) / n)));
            EXPECT_GE(kept.back(), 0) << n << " is not whole";
        }
        if (!done.empty()) {
            const int last = static_cast<int>(done.back());
            EXPECT_TRUE(std::count(kept.begin(), kept.end(), last) ||
                        std::count(kept.begin(), kept.end(), last + 1))
                << "replay " << last << " was finished but is gone";
            next = last + 2;
        } else {
            next += 1;
        }
    }
    // A later save keeps working beside whatever the kills left.
    std::string error;
    ASSERT_FALSE(saveReplay(folder, replayBytes(9999), error).empty()) << error;
    EXPECT_EQ(replayNumber(readFile(fs::path(folder) / listReplays(folder).back())), 9999);
}

TEST(ReplayFolder, OnlyRegularFilesWithAReplaysNameAreListed) {
    ScratchFolder dir;
    const std::string folder = replayFolderOf(dir.path.string());
    std::string error;
    ASSERT_FALSE(saveReplay(folder, replayBytes(1), error).empty()) << error;
    fs::create_directory(fs::path(folder) / "match-x.replay");
    std::ofstream(fs::path(folder) / "notes.txt") << "hi";
    std::ofstream(fs::path(folder) / ".writing-match-2.replay") << "half";
    fs::create_symlink("/etc/passwd", fs::path(folder) / "match-zz.replay");
    EXPECT_EQ(listReplays(folder).size(), 1u);
}

}  // namespace
}  // namespace game
