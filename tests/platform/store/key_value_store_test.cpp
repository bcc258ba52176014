// The key-value store: typed values with defaults, persistence across a
// reopen, and what happens to damaged files and folders that cannot be written.
#include "platform/store/key_value_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/core/log.h"
#include "tests/platform/store/store_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::KeyValueStore;
using store_test::readFile;
using store_test::Store;
using store_test::writeFile;
using ValueType = KeyValueStore::ValueType;
using ::testing::HasSubstr;

// The inner scope closes the first store, so what the second one returns has been through the file
// and not just through memory. Nine sets on eight keys leave eight entries, because "changed" is
// set twice.
TEST_F(Store, ValuesAndTheirTypesSurviveAReopen) {
    {
        KeyValueStore store(dir.string());
        ASSERT_TRUE(store.persistent());
        EXPECT_EQ(store.filePath(), storeFile().string());
        store.setInt("STORECOINS", 25);
        store.setInt("min", INT_MIN);
        store.setInt("max", INT_MAX);
        store.setFloat("VideoCoins", 1100.5f);
        // 0.1 has no exact binary form, so a round trip through shortened decimal text would show
        // up here; the check after the reopen compares exactly, with no tolerance.
        store.setFloat("tenth", 0.1f);
        store.setString("myName", "Zoë ✓");
        store.setString("empty", "");
        store.setInt("changed", 1);
        store.setString("changed", "now a string");
    }
    KeyValueStore store(dir.string());
    EXPECT_EQ(store.getInt("STORECOINS"), 25);
    EXPECT_EQ(store.getInt("min"), INT_MIN);
    EXPECT_EQ(store.getInt("max"), INT_MAX);
    EXPECT_EQ(store.getFloat("VideoCoins"), 1100.5f);
    EXPECT_EQ(store.getFloat("tenth"), 0.1f) << "a float comes back bit for bit";
    EXPECT_EQ(store.getString("myName"), "Zoë ✓");
    EXPECT_TRUE(store.hasKey("empty"));
    // An empty string is a stored value and not an absent one, so the caller's default must not
    // take its place.
    EXPECT_EQ(store.getString("empty", "default"), "");
    EXPECT_EQ(store.getString("changed"), "now a string");
    EXPECT_EQ(store.getInt("changed", -1), -1) << "a set replaces the type as well";
    EXPECT_TRUE(systemLog.empty());

    const auto entries = store.entries();
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries.front().key, "STORECOINS");  // key order: upper case first
    EXPECT_EQ(entries.front().type, ValueType::Int);
    EXPECT_EQ(entries.front().intValue, 25);
    // Entries are looked up by key because their positions follow key order. A miss cannot use an
    // ASSERT, which returns void from a lambda that returns an entry, so it records a failure and
    // hands back an empty entry for the caller's checks to run on.
    auto find = [&](const std::string& key) {
        for (auto& e : entries)
            if (e.key == key) return e;
        ADD_FAILURE() << "no entry " << key;
        return KeyValueStore::Entry{};
    };
    EXPECT_EQ(find("VideoCoins").type, ValueType::Float);
    EXPECT_EQ(find("VideoCoins").floatValue, 1100.5f);
    EXPECT_EQ(find("myName").type, ValueType::String);
    EXPECT_EQ(find("myName").stringValue, "Zoë ✓");
    EXPECT_STREQ(KeyValueStore::typeName(find("changed").type), "string");
}

// More new keys than the store keeps entries ready for, some in a batch
// (whose entries are made apart and laid over the values at commit), and
// keys longer than an entry's room: each keeps its own key and value.
TEST_F(Store, ManyNewKeysKeepTheirOwnKeysAndValues) {
    // Multiples of seven get the long form: 14 gives eighty k's and then "14", while 15 gives
    // "key15". Neither prefix holds a digit, so the number can be read back out of the key after
    // the reopen.
    auto keyOf = [](int i) {
        return (i % 7 == 0 ? std::string(80, 'k') : std::string("key")) + std::to_string(i);
    };
    // The first half is set one by one, strings under even numbers and ints under odd ones; the
    // second half goes in as floats through the batch. The checks after the reopen work out the
    // expected type from the number by the same rule.
    constexpr int kKeys = 200;
    {
        KeyValueStore store(dir.string());
        for (int i = 0; i < kKeys / 2; ++i)
            i % 2 ? store.setInt(keyOf(i), i) : store.setString(keyOf(i), "text" + std::to_string(i));
        KeyValueStore::Batch batch(store);
        for (int i = kKeys / 2; i < kKeys; ++i)
            store.setFloat(keyOf(i), float(i) + 0.5f);
        batch.commit();
        // These reads come after the commit but on the same store, so they check the values in
        // memory before any reload: a long key with a string, a long key with an int, and 199.5
        // under the last key of the batch.
        EXPECT_EQ(store.getString(keyOf(0)), "text0");
        EXPECT_EQ(store.getInt(keyOf(7)), 7);
        EXPECT_EQ(store.getFloat(keyOf(kKeys - 1)), float(kKeys - 1) + 0.5f);
    }
    KeyValueStore store(dir.string());
    ASSERT_EQ(store.entries().size(), size_t(kKeys));
    for (const KeyValueStore::Entry& e : store.entries()) {
        // Entries come back in key order, not in the order they were set, so each one's number is
        // taken from its key: "key43" gives 43, which is odd and below 100, so its int must be 43;
        // "key150" must hold 150.5.
        const int i = std::stoi(e.key.substr(e.key.find_first_of("0123456789")));
        // Rebuilding the whole key from its number shows a long key that was shortened or mixed up
        // with another one.
        EXPECT_EQ(e.key, keyOf(i));
        if (i >= kKeys / 2)
            EXPECT_EQ(e.floatValue, float(i) + 0.5f) << e.key;
        else if (i % 2)
            EXPECT_EQ(e.intValue, i) << e.key;
        else
            EXPECT_EQ(e.stringValue, "text" + std::to_string(i)) << e.key;
    }
}

// What each typed read gives for an entry of each type: its value for the
// same type, the caller's default for any other.
TEST_F(Store, AReadOfAnotherTypeOrOfAnAbsentKeyGivesTheDefault) {
    KeyValueStore store(dir.string());
    store.setInt("i", 7);
    store.setFloat("f", 2.5f);
    store.setString("s", "12");  // text that looks like a number stays text

    // A filled optional marks the read that must find the stored value; an empty one means that
    // read must return the default passed to it.
    struct Case {
        const char* key;
        std::optional<int> asInt;
        std::optional<float> asFloat;
        std::optional<std::string> asString;
    };
    const Case cases[] = {
        {"i", 7, std::nullopt, std::nullopt},
        {"f", std::nullopt, 2.5f, std::nullopt},
        {"s", std::nullopt, std::nullopt, "12"},
        {"absent", std::nullopt, std::nullopt, std::nullopt},
    };
    // The defaults differ from every stored value, so a default cannot pass for a hit. For "s" the
    // three reads give -99, -9.5 and "12": the text is not parsed into a number.
    for (const Case& c : cases) {
        EXPECT_EQ(store.getInt(c.key, -99), c.asInt.value_or(-99)) << c.key;
        EXPECT_EQ(store.getFloat(c.key, -9.5f), c.asFloat.value_or(-9.5f)) << c.key;
        EXPECT_EQ(store.getString(c.key, "dflt"), c.asString.value_or("dflt")) << c.key;
    }
    // With no default passed, an absent key reads as zero or as empty text.
    EXPECT_EQ(store.getInt("absent"), 0);
    EXPECT_EQ(store.getFloat("absent"), 0.0f);
    EXPECT_EQ(store.getString("absent"), "");
}

TEST_F(Store, HasKeyTellsPresenceOfAnyTypeAndKeysAreNeverSql) {
    KeyValueStore store(dir.string());
    EXPECT_FALSE(store.hasKey("HelpFirstTime"));
    store.setString("HelpFirstTime", "true");
    // Zero is stored on purpose: presence must not depend on the value being non-zero.
    store.setInt("s2", 0);
    store.setFloat("f", 0);
    EXPECT_TRUE(store.hasKey("HelpFirstTime"));
    EXPECT_TRUE(store.hasKey("s2"));
    EXPECT_TRUE(store.hasKey("f"));
    EXPECT_FALSE(store.hasKey("s")) << "a prefix is another key";
    EXPECT_FALSE(store.hasKey("s%")) << "no pattern matching";
    EXPECT_FALSE(store.hasKey("helpfirsttime")) << "keys are case-sensitive";

    // Keys come from game code, player names may become values: both are
    // data, whatever they contain.
    const std::string hostile = "x'); DELETE FROM entries; --";
    // The text serves as both key and value. Pasted into a statement, its quote would end the
    // literal and the rest would run as SQL; the count of four entries below shows that nothing
    // was deleted or added besides it.
    store.setString(hostile, hostile);
    EXPECT_EQ(store.getString(hostile), hostile);
    EXPECT_EQ(store.getString("HelpFirstTime"), "true");
    EXPECT_EQ(store.entries().size(), 4u);
}

// Three kinds of damage: not a database at all, a store cut short, and a
// store whose pages were overwritten in the middle.
struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> inflict;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages;
// without it the parameter would appear as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedStore : public Store, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStore, IsMovedAsideAndTheGameStartsOnDefaults) {
    {
        KeyValueStore store(dir.string());
        // Enough to fill many pages, so that damage in the middle hits data.
        for (int i = 0; i < 40; ++i)
            store.setString("key" + std::to_string(i), std::string(2000, 'v'));
        store.setInt("STORECOINS", 500);
    }
    // The store was closed by the end of the scope above, so the damage is done to a file that no
    // connection has open.
    GetParam().inflict(storeFile());
    // Read after the damage and before the next open, since that open moves the file away; the
    // copy set aside must match these bytes.
    const std::string damagedBytes = readFile(storeFile());

    {
        KeyValueStore store(dir.string());
        EXPECT_TRUE(store.persistent()) << "a fresh file takes the damaged one's place";
        EXPECT_EQ(store.getInt("STORECOINS", 0), 0);
        EXPECT_TRUE(store.entries().empty());

        // Both sizes are asserted, not merely expected, because the first element is used right
        // after.
        const auto aside = setAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), damagedBytes) << "set aside, not lost";
        ASSERT_EQ(systemLog.size(), 1u);
        EXPECT_THAT(systemLog[0], HasSubstr(aside[0].string()));
        store.setInt("STORECOINS", 3);
    }
    // A third open shows that the 3 went to the new file, and the log count that this file raised
    // no second message.
    KeyValueStore reopened(dir.string());
    EXPECT_EQ(reopened.getInt("STORECOINS"), 3);
    EXPECT_EQ(systemLog.size(), 1u) << "the new file is sound";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStore,
    ::testing::Values(Damage{"Garbage",
                             [](const fs::path& f) {
                                 // The first byte is 13, where an SQLite file begins with the
                                 // letter S, so this cannot be taken for a database even by its
                                 // header.
                                 std::string bytes;
                                 for (int i = 0; i < 5000; ++i)
                                     bytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
                                 writeFile(f, bytes);
                             }},
                      Damage{"CutShort",
                             [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 3); }},
                      Damage{"PagesOverwritten",
                             [](const fs::path& f) {
                                 // Opening for both reading and writing keeps the contents;
                                 // opening for output alone would empty the file first.
                                 std::fstream io(f,
                                                 std::ios::binary | std::ios::in | std::ios::out);
                                 // Starting halfway leaves the header and the first pages as they
                                 // were, so the file still looks like a database from its
                                 // beginning.
                                 io.seekp(static_cast<std::streamoff>(fs::file_size(f) / 2));
                                 for (int i = 0; i < 3000; ++i)
                                     io.put(static_cast<char>(i * 31));
                             }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Store, AFolderThatCannotBeMadeKeepsValuesInMemoryWithOneMessage) {
    fs::create_directories(dir);
    writeFile(dir / "a-file", "not a folder");
    // A path that runs through a regular file cannot be created by any user, so unlike a
    // permission test this also works for root.
    const fs::path impossible = dir / "a-file" / "spinarena";

    KeyValueStore store(impossible.string());
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.filePath(), "");
    EXPECT_EQ(store.getInt("STORECOINS", 0), 0);
    for (int i = 0; i < 10; ++i)
        store.setInt("STORECOINS", i);
    EXPECT_EQ(store.getInt("STORECOINS"), 9) << "the run goes on with its values";
    // The open and the ten sets together leave one message, so a game that saves often does not
    // fill the log.
    ASSERT_EQ(systemLog.size(), 1u);
    EXPECT_THAT(systemLog[0], HasSubstr(impossible.string()));
    EXPECT_THAT(systemLog[0], HasSubstr("memory"));

    // Opened while the first store still holds 9: values kept in memory belong to one store object
    // and are not shared through the path.
    KeyValueStore nextRun(impossible.string());
    EXPECT_FALSE(nextRun.hasKey("STORECOINS"));
}

// Lowers the size a file of this process may grow to, as a full disk would;
// unlike permissions, the limit holds for root too.
class FileSizeLimit {
  public:
    // Only the soft limit is lowered. The hard one stays, because a process without privileges
    // could not raise it again in the destructor. Limit and signal handling apply to the whole
    // process, so an instance should live no longer than the writes meant to fail.
    explicit FileSizeLimit(uintmax_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Set before the limit is lowered, since the default action of this signal ends the
        // process.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
        rlimit lowered = old_;
        lowered.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The limit goes back first: while it is still low, the signal has to stay ignored.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

TEST_F(Store, AWriteThatFailsDuringTheRunIsMadeGoodWhenTheFileCanBeWrittenAgain) {
    // Held by pointer so that it can outlive the limit's scope and still be closed by hand before
    // the file is opened again.
    auto store = std::make_unique<KeyValueStore>(dir.string());
    store->setInt("STORECOINS", 40);
    store->setString("myName", "Ana");
    const fs::path log = storeFile().string() + "-wal";
    ASSERT_TRUE(fs::exists(log)) << "sets go to the write-ahead log";
    {
        // The limit is the log's present size, so what is already written stays readable but the
        // log cannot grow by a single byte.
        FileSizeLimit full(fs::file_size(log));
        // The sum is made from the value in memory, 40 + 1, and must be readable although it could
        // not be saved.
        store->addInt("STORECOINS", 1);
        store->setInt("BestScore", 12);
        EXPECT_TRUE(store->waitingToSave());
        EXPECT_EQ(store->getInt("STORECOINS"), 41);
        EXPECT_EQ(store->getInt("BestScore"), 12);
        EXPECT_EQ(store->getString("myName"), "Ana") << "values from before are kept";
    }
    // Two sets failed, yet the failure is reported once.
    ASSERT_EQ(systemLog.size(), 1u);
    EXPECT_THAT(systemLog[0], HasSubstr("cannot save"));
    EXPECT_THAT(systemLog[0], HasSubstr(storeFile().string()));
    // Tried again within a second, without another set.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // No further set is made, so poll is what brings the retry about. The deadline turns a store
    // that never recovers into a failed check below instead of a test that hangs.
    while (store->waitingToSave() && std::chrono::steady_clock::now() < until) {
        store->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(store->waitingToSave());
    // Closed first, so that the values below are read from the file.
    store.reset();
    KeyValueStore reopened(dir.string());
    EXPECT_EQ(reopened.getInt("STORECOINS"), 41);
    EXPECT_EQ(reopened.getInt("BestScore"), 12);
    ASSERT_EQ(systemLog.size(), 2u);
    EXPECT_THAT(systemLog[1], HasSubstr("can be written again"));
}

TEST_F(Store, AReadOnlyFolderGivesDefaultsAndKeepsNewValuesInMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    {
        KeyValueStore store(dir.string());
        store.setInt("STORECOINS", 70);
    }
    fs::permissions(storeFile(), fs::perms::owner_read);
    // Without write permission nothing can be created or renamed in the folder; the execute bit
    // stays so that the file can still be reached by its path.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);

    KeyValueStore store(dir.string());
    EXPECT_FALSE(store.persistent());
    // The file holds 70, but a store that cannot write there does not show its old values either:
    // it starts empty, in memory.
    EXPECT_EQ(store.getInt("STORECOINS", 0), 0);
    store.setInt("STORECOINS", 71);
    EXPECT_EQ(store.getInt("STORECOINS"), 71);
    EXPECT_EQ(systemLog.size(), 1u);
    // Write permission on the folder is given back before the last open, which must find 70 and
    // not the 71 that was set in memory.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(KeyValueStore(dir.string()).getInt("STORECOINS"), 70) << "the file is untouched";
}

TEST_F(Store, InMemoryStoreWritesNoFileAndSaysNothing) {
    KeyValueStore store{KeyValueStore::InMemory{}};
    store.setInt("a", 1);
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_FALSE(store.persistent());
    EXPECT_FALSE(fs::exists(dir));
    // Memory is what the caller asked for here, so no message is due, unlike when a folder cannot
    // be used.
    EXPECT_TRUE(systemLog.empty());
}

// ---- where the file lives ----

class EnvironmentGuard {
  public:
    // The old value is copied because a later setenv may invalidate the pointer getenv returned.
    // An empty optional records that the variable was unset, which differs from set but empty.
    explicit EnvironmentGuard(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvironmentGuard() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Null unsets the variable, so a table of cases can express both "unset" and "empty".
    void set(const char* value) {
        if (value)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
    }

  private:
    // The pointer is kept, not the text, so the name must outlive the guard; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StoreFolder, FollowsXdgDataHomeThenHome) {
    EnvironmentGuard xdg("XDG_DATA_HOME"), home("HOME");
    struct Case {
        const char *xdgValue, *homeValue, *expected;
    };
    // An absolute XDG_DATA_HOME wins. Unset, empty or relative, it is passed over for .local/share
    // under HOME, and when HOME is unset or relative too the result is empty.
    const Case cases[] = {
        {"/data/x", "/home/p", "/data/x/spinarena"},
        {nullptr, "/home/p", "/home/p/.local/share/spinarena"},
        {"", "/home/p", "/home/p/.local/share/spinarena"},
        {"relative/dir", "/home/p", "/home/p/.local/share/spinarena"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const Case& c : cases) {
        xdg.set(c.xdgValue);
        home.set(c.homeValue);
        EXPECT_EQ(KeyValueStore::defaultDataFolder(), c.expected)
            << "XDG_DATA_HOME=" << (c.xdgValue ? c.xdgValue : "(unset)")
            << " HOME=" << (c.homeValue ? c.homeValue : "(unset)");
    }
}

TEST_F(Store, WithoutAFolderItUsesThePerUserDataFolder) {
    EnvironmentGuard xdg("XDG_DATA_HOME");
    // Must come before the store is built, since the constructor without a folder looks the
    // location up from the environment.
    xdg.set(dir.string().c_str());
    {
        KeyValueStore store;
        store.setInt("sessioncount", 1);
        EXPECT_EQ(store.filePath(), (dir / "spinarena" / KeyValueStore::kFileName).string());
    }
    // Opening the same folder by its explicit path shows that the default led there.
    EXPECT_EQ(KeyValueStore((dir / "spinarena").string()).getInt("sessioncount"), 1);
}

// One batch is one transaction; SQLite has no nested BEGIN.
TEST(KeyValueStoreDeathTest, ABatchInsideABatch) {
    // This style starts the test binary anew for the child process instead of only forking, which
    // matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child, so its abort does not end the test run; the text is matched
    // as a pattern against what the child wrote to standard error.
    EXPECT_DEATH(
        {
            KeyValueStore store{KeyValueStore::InMemory{}};
            KeyValueStore::Batch outer(store);
            KeyValueStore::Batch inner(store);
        },
        "a batch was opened inside another batch: let the outer batch");
}

}  // namespace
