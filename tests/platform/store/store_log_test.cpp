// The store against files put beside it by something other than the store:
// an older copy of its own log (a backup or sync tool restoring it), a copy
// into the file cut short by a crash, and names that are not regular files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <thread>

#include "platform/store/key_value_store.h"
#include "tests/platform/store/store_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::KeyValueStore;
using store_test::readFile;
using store_test::Store;
using store_test::writeFile;
using ::testing::HasSubstr;

std::string logOf(const fs::path& file) {
    return file.string() + "-wal";
}

// ---- an older log of this same store put back ----

// Each case keeps a copy of the log at some moment, lets the game go on,
// and puts the copy back: the values set after the copy must stay.
struct OlderLog {
    const char* name;
    bool secondRun;  // the game starts again (and plays) before the copy comes back
    bool killed;     // the run after the copy ends by a crash, not a clean exit
};

void PrintTo(const OlderLog& c, std::ostream* os) {
    *os << c.name;
}

class OlderLogPutBack : public Store, public ::testing::WithParamInterface<OlderLog> {};

TEST_P(OlderLogPutBack, IsSetAsideAndTheLaterValuesStay) {
    const OlderLog c = GetParam();
    std::string older;
    {
        KeyValueStore store(dir.string());
        store.setInt("STORECOINS", 11650);
        store.setInt("playedCount", 82);
        older = readFile(logOf(storeFile()));  // what a crash would leave
        store.addInt("STORECOINS", 2725);
        store.addInt("playedCount", 23);
    }
    if (c.secondRun) {
        KeyValueStore store(dir.string());
        store.addInt("STORECOINS", 5);
    }
    const int coins = c.secondRun ? 14380 : 14375;
    if (c.killed) {
        // The run after the copy is cut off with its own log in place: the
        // file and that log as they are, then the older log over it.
        KeyValueStore store(dir.string());
        store.addInt("STORECOINS", 1);
        const fs::path crashed = dir / "crashed";
        fs::create_directories(crashed);
        fs::copy_file(storeFile(), crashed / KeyValueStore::kFileName);
        store_test::writeFile(logOf(crashed / KeyValueStore::kFileName), older);
        KeyValueStore after(crashed.string());
        EXPECT_EQ(after.getInt("STORECOINS"), coins) << "the file as the crash left it";
        ASSERT_EQ(systemLog.size(), 1u);
        EXPECT_THAT(systemLog[0], HasSubstr("older"));
        return;
    }
    ASSERT_FALSE(fs::exists(logOf(storeFile())));
    writeFile(logOf(storeFile()), older);
    {
        KeyValueStore store(dir.string());
        EXPECT_EQ(store.getInt("STORECOINS"), coins);
        EXPECT_EQ(store.getInt("playedCount"), 105);
        ASSERT_EQ(systemLog.size(), 1u);
        EXPECT_THAT(systemLog[0], HasSubstr("older"));
        const auto aside = setAside(".foreign-wal-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), older) << "set aside, not deleted";
        store.addInt("STORECOINS", 1);
    }
    KeyValueStore reopened(dir.string());
    EXPECT_EQ(reopened.getInt("STORECOINS"), coins + 1) << "the next save kept the newer values";
    EXPECT_EQ(systemLog.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OlderLogPutBack,
    ::testing::Values(OlderLog{"AfterTheSameRunClosed", false, false},
                      OlderLog{"AfterAnotherRun", true, false},
                      OlderLog{"OverTheLogOfARunThatCrashed", true, true}),
    [](const auto& param) { return std::string(param.param.name); });

// A crash in the middle of copying the log into the file leaves the file
// with the log's header page (copied first) and the log whole. That log
// is the file's own and must be played back, though its last commit
// number is the file's.
TEST_F(Store, ALogWhoseCopyIntoTheFileWasCutShortIsPlayedBack) {
    const fs::path crashed = dir / "crashed";
    {
        KeyValueStore store(dir.string());
        for (int i = 1; i <= 5; ++i) {
            store.setInt("STORECOINS", 100 * i);
            store.setString("s" + std::to_string(i), "true");
        }
        fs::create_directories(crashed);
        fs::copy_file(storeFile(), crashed / KeyValueStore::kFileName);
        fs::copy_file(logOf(storeFile()), logOf(crashed / KeyValueStore::kFileName));
    }
    const fs::path file = crashed / KeyValueStore::kFileName;
    std::string bytes = readFile(file);
    const std::string log = readFile(logOf(file));
    const size_t pageSize = size_t(uint8_t(bytes[16])) << 8 | uint8_t(bytes[17]);
    const size_t frame = 24 + pageSize;
    std::string lastFirstPage;
    for (size_t at = 32; at + frame <= log.size(); at += frame)
        if (log.compare(at, 4, std::string("\0\0\0\1", 4)) == 0)
            lastFirstPage = log.substr(at + 24, pageSize);
    ASSERT_EQ(lastFirstPage.size(), pageSize) << "every commit writes the header page";
    bytes.replace(0, pageSize, lastFirstPage);
    writeFile(file, bytes);

    KeyValueStore store(crashed.string());
    EXPECT_EQ(store.getInt("STORECOINS"), 500);
    EXPECT_EQ(store.getString("s5"), "true");
    EXPECT_TRUE(systemLog.empty()) << systemLog.front();
}

// ---- names that are not regular files ----

struct NotAFile {
    const char* name;
    const char* at;  // beside the store file: "" for the file itself
    bool link;       // a link to a file outside the folder, else a named pipe
};

void PrintTo(const NotAFile& c, std::ostream* os) {
    *os << c.name;
}

class NotARegularFile : public Store, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(NotARegularFile, LeavesTheStoreInMemoryWithoutWaitingOrWritingThroughIt) {
    const NotAFile c = GetParam();
    {
        KeyValueStore store(dir.string());
        store.setInt("STORECOINS", 5);
    }
    const fs::path name = storeFile().string() + c.at;
    const fs::path outside = dir.string() + "-outside";
    fs::remove(name);
    if (c.link) {
        writeFile(outside, "someone else's file");
        fs::create_symlink(outside, name);
    } else {
        ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0);
    }
    {
        KeyValueStore store(dir.string());  // a pipe would block here
        EXPECT_FALSE(store.persistent());
        store.setInt("STORECOINS", 6);
        EXPECT_EQ(store.getInt("STORECOINS"), 6);
    }
    ASSERT_EQ(systemLog.size(), 1u);
    EXPECT_THAT(systemLog[0], HasSubstr("not a regular file"));
    if (c.link) {
        EXPECT_EQ(readFile(outside), "someone else's file");
        EXPECT_TRUE(fs::is_symlink(name)) << "left as it is";
    } else {
        EXPECT_TRUE(fs::is_fifo(name)) << "left as it is";
    }
    fs::remove(outside);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotARegularFile,
    ::testing::Values(NotAFile{"APipeAsTheFile", "", false},
                      NotAFile{"APipeAsTheLog", "-wal", false},
                      NotAFile{"APipeAsTheIndex", "-shm", false},
                      NotAFile{"ALinkAsTheFile", "", true},
                      NotAFile{"ALinkAsTheLog", "-wal", true}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- a file locked at start-up ----

// Another program holds the file for longer than the start-up wait: the
// run's coins wait in memory and are added to the saved balance once the
// lock ends, without another set.
TEST_F(Store, ALockHeldAtStartUpCostsNothingOnceItEnds) {
    {
        KeyValueStore store(dir.string());
        store.setInt("STORECOINS", 14375);
    }
    std::atomic<bool> locked{false}, release{false};
    std::thread other([&] {
        sqlite3* db = nullptr;
        sqlite3_open(storeFile().c_str(), &db);
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        locked = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    while (!locked)
        std::this_thread::yield();
    auto store = std::make_unique<KeyValueStore>(dir.string());
    EXPECT_FALSE(store->persistent());
    store->addInt("STORECOINS", 50);
    store->addInt("playedCount", 1);
    release = true;
    other.join();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (store->waitingToSave() && std::chrono::steady_clock::now() < until) {
        store->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("STORECOINS"), 14425);
    store.reset();
    KeyValueStore reopened(dir.string());
    EXPECT_EQ(reopened.getInt("STORECOINS"), 14425);
    EXPECT_EQ(reopened.getInt("playedCount"), 1);
}

// ---- increments ----

TEST(StoreIncrements, AreHeldWithinTheirBoundsInMemoryAndOnFile) {
    const fs::path dir = fs::path(::testing::TempDir()) /
                         ("spin-store-increments-" + std::to_string(getpid()));
    fs::remove_all(dir);
    struct Case {
        int start, delta, lo, hi, expected;
    };
    const Case cases[] = {
        {10, 5, INT_MIN, INT_MAX, 15},     {INT_MAX - 1, 5, INT_MIN, INT_MAX, INT_MAX},
        {INT_MIN + 1, -5, INT_MIN, INT_MAX, INT_MIN}, {10, -50, 0, INT_MAX, 0},
        {3, 1, 0, 3, 3},
    };
    for (const bool onFile : {false, true}) {
        auto store = onFile ? std::make_unique<KeyValueStore>(dir.string())
                            : std::make_unique<KeyValueStore>(KeyValueStore::InMemory{});
        for (const Case& c : cases) {
            store->setInt("n", c.start);
            EXPECT_EQ(store->addInt("n", c.delta, c.lo, c.hi), c.expected);
            EXPECT_EQ(store->getInt("n"), c.expected);
        }
        store->setString("text", "not a number");
        EXPECT_EQ(store->addInt("text", 7), 7) << "a value of another type counts as 0";
        EXPECT_EQ(store->raiseInt("best", 40), 40);
        EXPECT_EQ(store->raiseInt("best", 30), 40);
        EXPECT_EQ(store->raiseInt("best", 41), 41);
    }
    KeyValueStore reopened(dir.string());
    EXPECT_EQ(reopened.getInt("n"), 3);
    EXPECT_EQ(reopened.getInt("text"), 7);
    EXPECT_EQ(reopened.getInt("best"), 41);
    fs::remove_all(dir);
}

}  // namespace
