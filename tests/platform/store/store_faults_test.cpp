// What the store does with files that something other than the store has
// changed, with locks held by other programs, and with a long run of sets:
// each case drives a real SQLite file in a folder of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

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

// The progress of a player who has played for a while.
void writeProgress(KeyValueStore& store) {
    // The raw bytes of "STORECOINS" and "Pilot" are searched for in the file by the Tampered
    // cases, so renaming either here means changing those cases too. The keys and values must also
    // match expectProgress.
    store.setInt("STORECOINS", 1234);
    store.setInt("spinner", 4);
    store.setString("s5", "true");
    store.setInt("playedCount", 6);
    store.setString("myName", "Pilot");
}

void expectProgress(const KeyValueStore& store) {
    EXPECT_EQ(store.getInt("STORECOINS"), 1234);
    EXPECT_EQ(store.getInt("spinner"), 4);
    EXPECT_EQ(store.getString("s5"), "true");
    EXPECT_EQ(store.getInt("playedCount"), 6);
    EXPECT_EQ(store.getString("myName"), "Pilot");
}

// A raw connection to a store file, as another program would hold one.
class OtherConnection {
  public:
    explicit OtherConnection(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        exec("PRAGMA journal_mode=WAL");
    }
    ~OtherConnection() { sqlite3_close(db_); }
    // Returns void because ASSERT_EQ needs that. A failed statement marks the test as failed but
    // leaves only this function: the caller carries on with its next line.
    void exec(const char* sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    }

  private:
    sqlite3* db_ = nullptr;
};

// ---- a write-ahead log from another store ----

struct ForeignLog {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char* name;
    // Writes a store in `folder` and returns its log while it is still open.
    std::string (*make)(const fs::path& folder);
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const ForeignLog& f, std::ostream* os) {
    *os << f.name;
}

class ForeignLogBeside : public Store, public ::testing::WithParamInterface<ForeignLog> {};

// The store is written and closed, a log made by a different store is placed beside it, and the
// store is opened again. A log that was wrongly played back would show up as changed progress or
// as the key "fresh", which only the foreign stores set.
TEST_P(ForeignLogBeside, IsSetAsideAndTheStoreKeepsItsOwnValues) {
    {
        KeyValueStore store(dir.string());
        writeProgress(store);
    }
    ASSERT_FALSE(fs::exists(storeFile().string() + "-wal")) << "a clean close leaves no log";
    const std::string foreign = GetParam().make(dir / "other");
    // A SQLite log starts with a 32-byte header, so a longer one holds something past that header
    // and the case is not run with an empty log.
    ASSERT_GT(foreign.size(), 32u);
    writeFile(storeFile().string() + "-wal", foreign);

    {
        KeyValueStore store(dir.string());
        EXPECT_TRUE(store.persistent());
        expectProgress(store);
        EXPECT_FALSE(store.hasKey("fresh"));
        const auto aside = setAside(".foreign-wal-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), foreign) << "set aside, not deleted";
        // An ASSERT, since the next line indexes the first element and would read past the end of
        // an empty list.
        ASSERT_EQ(systemLog.size(), 1u);
        EXPECT_THAT(systemLog[0], HasSubstr(aside[0].string()));
        EXPECT_TRUE(setAside(".damaged-").empty());
        // A set after the foreign log was moved away shows that the store can still save; the
        // reopened store below must find 1300, with no second line in the system log.
        store.setInt("STORECOINS", 1300);
    }
    KeyValueStore reopened(dir.string());
    EXPECT_EQ(reopened.getInt("STORECOINS"), 1300);
    EXPECT_EQ(systemLog.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    From, ForeignLogBeside,
    ::testing::Values(ForeignLog{"AFreshStoreOfThisVersion",
                                 [](const fs::path& folder) {
                                     KeyValueStore other(folder.string());
                                     other.setString("fresh", "yes");
                                     other.setInt("STORECOINS", 0);
                                     // The returned string is built before `other` is destroyed.
                                     // That order matters, because a clean close removes the log
                                     // this reads.
                                     return readFile(
                                         folder / (std::string(KeyValueStore::kFileName) + "-wal"));
                                 }},
                      // The first versions kept one table and no checksum; their log holds
                      // the file's first page too.
                      ForeignLog{
                          "AStoreOfTheFirstVersion",
                          [](const fs::path& folder) {
                              // SQLite creates a missing file but not a missing folder.
                              fs::create_directories(folder);
                              const fs::path file = folder / "old.sqlite3";
                              OtherConnection old(file);
                              old.exec(
                                  "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value) "
                                  "WITHOUT ROWID; INSERT INTO entries VALUES ('fresh', 'yes'), "
                                  "('STORECOINS', 0)");
                              // Read while `old` is still open: when the last connection closes,
                              // SQLite copies the log into the file and deletes it.
                              return readFile(file.string() + "-wal");
                          }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Store, ItsOwnLogLeftByACrashIsPlayedBack) {
    const fs::path crashed = dir / "crashed";
    {
        KeyValueStore store(dir.string());
        writeProgress(store);
        ASSERT_TRUE(fs::exists(storeFile().string() + "-wal"));
        // What a crash leaves: the file and its log as they are right now.
        fs::create_directories(crashed);
        // Both copies are taken with the store open and no set between them, so the file and the
        // log belong to the same moment. Leaving the scope first would fold the log into the file
        // and leave nothing to play back.
        fs::copy_file(storeFile(), crashed / KeyValueStore::kFileName);
        fs::copy_file(storeFile().string() + "-wal",
                      crashed / (std::string(KeyValueStore::kFileName) + "-wal"));
    }
    KeyValueStore store(crashed.string());
    expectProgress(store);
    EXPECT_TRUE(systemLog.empty());
}

// ---- damage that SQLite's own checks can miss ----

struct Damage {
    const char* name;
    void (*inflict)(const fs::path& file);
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// Changes the first place where `text` occurs, `offset` bytes in, by flipping the bits set in
// `bit`. For "Pilot", offset 4 and 0x01, 't' (0x74) becomes 'u' (0x75), giving "Pilou": still
// valid text, so only a check on the content can notice. If the text is absent the file stays as
// it was and the test fails.
void flipBitOf(const fs::path& file, const std::string& text, int offset, unsigned char bit) {
    std::string bytes = readFile(file);
    const size_t at = bytes.find(text);
    ASSERT_NE(at, std::string::npos) << text << " is not in the file";
    bytes[at + offset] = static_cast<char>(bytes[at + offset] ^ bit);
    writeFile(file, bytes);
}

class Tampered : public Store, public ::testing::WithParamInterface<Damage> {};

TEST_P(Tampered, IsSetAsideAndNoWrongValueIsRead) {
    {
        KeyValueStore store(dir.string());
        writeProgress(store);
    }
    // Done after the store has closed, when the values are in the main file and no log is left
    // that could hide the damage.
    GetParam().inflict(storeFile());
    // Taken after the damage, so the comparison below shows the set-aside file is the damaged one,
    // byte for byte, and not a repaired copy.
    const std::string damaged = readFile(storeFile());

    KeyValueStore store(dir.string());
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store.entries().empty()) << "the game starts on defaults";
    const auto aside = setAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), damaged);
    ASSERT_EQ(systemLog.size(), 1u);
    EXPECT_THAT(systemLog[0], HasSubstr(aside[0].string()));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Tampered,
    ::testing::Values(
        // 'S' -> 's': the key sorts elsewhere, which a quick check skips.
        Damage{"ABitOfAKey", [](const fs::path& f) { flipBitOf(f, "STORECOINS", 0, 0x20); }},
        Damage{"ABitOfAText", [](const fs::path& f) { flipBitOf(f, "Pilot", 4, 0x01); }},
        Damage{"TheLastPageCutByOneByte",
               [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1); }},
        // A file format version SQLite does not write: it would open the
        // file read-only, and the game would save nothing.
        Damage{"TheHeadersWriteVersion",
               [](const fs::path& f) {
                   std::string bytes = readFile(f);
                   // Byte 18 of a SQLite header is the write version, 2 for a file in write-ahead
                   // mode; the flip makes it 130.
                   bytes[18] = static_cast<char>(bytes[18] ^ 0x80);
                   writeFile(f, bytes);
               }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Store, AStoreOfTheFirstVersionOpensWithEveryValueAsItWas) {
    fs::create_directories(dir);
    // The test works on a copy, so opening it with the present store cannot alter the sample for
    // later runs.
    fs::copy_file(fs::path(SPIN_TESTS_DIR) / "platform/store/data/store-0.1.0.sqlite3",
                  storeFile());
    using V = KeyValueStore::ValueType;
    struct Expected {
        // Only the field that matches `type` is compared; the other two are fillers.
        const char* key;
        V type;
        int i;
        float f;
        const char* s;
    };
    // Compared with entries() by position, so the rows must stay in byte order of their keys:
    // capitals before small letters, and "s12" before "s5" because '1' sorts below '5'.
    const Expected expected[] = {
        {"BestScore", V::Int, 183, 0, ""},
        {"HelpFirstTime", V::String, 0, 0, "true"},
        {"Rateclick", V::Int, 0, 0, ""},
        {"STORECOINS", V::Int, 1234, 0, ""},
        {"VideoCoins", V::Float, 0, 1100.0f, ""},
        {"joystickType", V::Int, 0, 0, ""},
        {"mkey", V::Int, 1, 0, ""},
        {"myName", V::String, 0, 0, "Zoë 🇫🇷 ✓"},
        {"playedCount", V::Int, 5, 0, ""},
        {"playedCountForUpgrade", V::Int, 3, 0, ""},
        {"playedCountForVideo", V::Int, 2, 0, ""},
        {"s12", V::String, 0, 0, "true"},
        {"s5", V::String, 0, 0, "true"},
        {"sessioncount", V::Int, 1, 0, ""},
        {"skey", V::Int, 1, 0, ""},
        {"spinner", V::Int, 11, 0, ""},
    };
    for (int run = 0; run < 2; ++run) {  // as found, then as this version left it
        KeyValueStore store(dir.string());
        EXPECT_TRUE(store.persistent());
        const auto entries = store.entries();
        // Stops here on a different count, as the loop indexes `expected` by the position in
        // `entries`.
        ASSERT_EQ(entries.size(), std::size(expected)) << "run " << run;
        for (size_t i = 0; i < entries.size(); ++i) {
            const auto& e = entries[i];
            const Expected& x = expected[i];
            EXPECT_EQ(e.key, x.key);
            EXPECT_EQ(e.type, x.type) << x.key;
            if (x.type == V::Int) {
                EXPECT_EQ(e.intValue, x.i) << x.key;
            } else if (x.type == V::Float) {
                EXPECT_EQ(e.floatValue, x.f) << x.key;
            } else {
                EXPECT_EQ(e.stringValue, x.s) << x.key;
            }
        }
        if (run == 1) store.setInt("STORECOINS", 1234);
    }
    EXPECT_TRUE(systemLog.empty());
    EXPECT_TRUE(setAside().empty());
}

// ---- locks held by another program ----

class HeldLock : public Store, public ::testing::WithParamInterface<int> {};

TEST_P(HeldLock, DelaysSavingButLosesNothing) {
    const auto hold = std::chrono::milliseconds(GetParam());
    // Held by pointer so the test can close the store at a chosen point, before a second one opens
    // the same file.
    auto store = std::make_unique<KeyValueStore>(dir.string());
    store->setInt("STORECOINS", 0);

    std::atomic<bool> locked{false};
    std::thread other([&] {
        OtherConnection connection(storeFile());
        // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until the first
        // statement that needs it.
        connection.exec("BEGIN IMMEDIATE");
        // Set only after the lock was asked for, so the first coin is set against a locked file.
        // It is reached even if BEGIN fails, which keeps the main thread from spinning forever.
        locked = true;
        std::this_thread::sleep_for(hold);
        connection.exec("COMMIT");
    });
    while (!locked)
        std::this_thread::yield();
    // A coin every 50 ms while the other program holds the file.
    int coins = 0;
    const auto until = std::chrono::steady_clock::now() + hold;
    // Runs at least once. With a hold of 200 ms and a 50 ms pause after each set, there are at
    // most four sets.
    do {
        store->setInt("STORECOINS", ++coins);
        EXPECT_EQ(store->getInt("STORECOINS"), coins) << "a set is read back at once";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < until);
    other.join();
    // A set made once the lock has gone; the check further down shows it was saved along with the
    // coins set earlier.
    store->setString("myName", "after");
    store.reset();

    KeyValueStore second(dir.string());
    EXPECT_EQ(second.getInt("STORECOINS"), coins) << "every set reached the file";
    EXPECT_EQ(second.getString("myName"), "after");
    // No line at all is accepted too, since whether the store reports the delay depends on how
    // long the lock lasts; a line about anything else fails.
    for (const std::string& line : systemLog)
        EXPECT_THAT(line, ::testing::AnyOf(HasSubstr("locked"), HasSubstr("written again")));
}

INSTANTIATE_TEST_SUITE_P(Milliseconds, HeldLock, ::testing::Values(200));
// Ten seconds of a held lock: in the soak set, which CI runs apart.
INSTANTIATE_TEST_SUITE_P(Soak, HeldLock, ::testing::Values(10000));

TEST_F(Store, ALockHeldTillTheEndIsWaitedForWhenTheStoreCloses) {
    // The temporary store closes at the end of this statement, so the other connection opens a
    // file that exists and already holds a 1.
    KeyValueStore(dir.string()).setInt("STORECOINS", 1);
    OtherConnection connection(storeFile());
    {
        KeyValueStore store(dir.string());
        // Taken after the store has opened, so it is the set that meets the lock. The COMMIT comes
        // later on this same thread, so a set that waited without limit would never return.
        connection.exec("BEGIN IMMEDIATE");
        store.setInt("STORECOINS", 77);
        EXPECT_EQ(store.getInt("STORECOINS"), 77);
        connection.exec("COMMIT");
    }
    EXPECT_EQ(KeyValueStore(dir.string()).getInt("STORECOINS"), 77);
}

// A second copy of the game on the same save: it shows the saved values,
// says once that the save is in use, and saves nothing while the first copy
// runs; when the first closes before it, its increments are added to what
// the first saved, never laid over it.
TEST_F(Store, ASecondCopyWaitsForTheSaveAndAddsToItWhenItIsFree) {
    auto first = std::make_unique<KeyValueStore>(dir.string());
    first->setInt("STORECOINS", 100);
    first->setString("myName", "Ana");
    KeyValueStore second(dir.string());
    EXPECT_FALSE(second.persistent());
    EXPECT_EQ(second.getInt("STORECOINS"), 100) << "the saved values are shown";
    ASSERT_EQ(systemLog.size(), 1u);
    EXPECT_THAT(systemLog[0], HasSubstr("in use by another running copy"));

    // The second copy starts from 100 and adds 25, while the first saves 100 + 7 = 107. Adding the
    // increment gives 107 + 25 = 132; writing the second copy's own total would give 125 and lose
    // the first copy's 7.
    second.addInt("STORECOINS", 25);
    second.addInt("playedCount", 1);
    first->addInt("STORECOINS", 7);
    first->addInt("playedCount", 1);
    first.reset();
    // A limit on the wait, so a takeover that never happens ends in failed checks and not in a
    // hung test.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (second.waitingToSave() && std::chrono::steady_clock::now() < until) {
        // Nothing is set while waiting: polling alone must bring the takeover about.
        second.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(second.persistent()) << "the second copy took the save over";
    EXPECT_EQ(second.getInt("STORECOINS"), 132);
    EXPECT_EQ(second.getInt("playedCount"), 2);
    EXPECT_EQ(second.getString("myName"), "Ana");
}

// ---- a long run ----

TEST_F(Store, TheLogStaysSmallOverThousandsOfSets) {
    auto store = std::make_unique<KeyValueStore>(dir.string());
    const fs::path log = storeFile().string() + "-wal";
    uintmax_t largest = 0;
    for (int i = 0; i < 3000; ++i) {
        store->setInt("STORECOINS", i);
        // Thirty keys are rewritten in turn with texts of 200 to 899 characters, so entries keep
        // changing size while their number stays fixed.
        store->setString("s" + std::to_string(i % 30), std::string(200 + i % 700, 'x'));
        std::error_code ec;
        // The error code keeps a missing log from throwing. The size is then the largest
        // uintmax_t, which fails the upper bound below.
        largest = std::max(largest, fs::file_size(log, ec));
    }
    // Guards the bound that follows, which a log that stayed empty would meet without proving
    // anything.
    EXPECT_GT(largest, 0u);
    EXPECT_LE(largest, 400u * 1024) << "the log is copied into the file and cut back";
    store.reset();
    KeyValueStore reopened(dir.string());
    EXPECT_EQ(reopened.getInt("STORECOINS"), 2999);
    EXPECT_TRUE(systemLog.empty());
}

// ---- batches ----

TEST_F(Store, ABatchIsWrittenWholeOrNotAtAll) {
    {
        KeyValueStore store(dir.string());
        store.setInt("STORECOINS", 300);
        {
            KeyValueStore::Batch purchase(store);
            store.setInt("STORECOINS", 50);
            store.setString("s7", "true");
            EXPECT_EQ(store.getInt("STORECOINS"), 50) << "reads see the batch";
            EXPECT_TRUE(store.hasKey("s7"));
            // Without this call the batch would be dropped at the closing brace, as the next one
            // is.
            purchase.commit();
        }
        {
            // Goes out of scope with no commit, so both sets are undone: the balance reads 50
            // again, not -200, and "s8" does not exist.
            KeyValueStore::Batch dropped(store);
            store.setInt("STORECOINS", -200);
            store.setString("s8", "true");
        }
        EXPECT_EQ(store.getInt("STORECOINS"), 50);
        EXPECT_FALSE(store.hasKey("s8"));
    }
    // Reads from the file what the checks above read from the running store, so a dropped batch
    // that had reached the disk would be caught here.
    KeyValueStore reopened(dir.string());
    EXPECT_EQ(reopened.getInt("STORECOINS"), 50);
    EXPECT_EQ(reopened.getString("s7"), "true");
    EXPECT_FALSE(reopened.hasKey("s8"));
}

}  // namespace
