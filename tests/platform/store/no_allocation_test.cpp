// The store's share of a match allocates nothing once warm: a coin taken
// or a body named reads and sets keys the store already holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/key_value_store.h"
#include "testkit/allocation_counter.h"

namespace spintest {
namespace {

// What a match asks of the store (the coins on every coin taken, the
// player's name for every body made) allocates nothing once the keys exist,
// in memory and on file: reads come from the store's own copy of the
// values, and a set of a key it holds reuses that entry and SQLite's kept
// statements. The keys are long enough to defeat the short-string buffer.
TEST(StoreAllocations, ReadsAndSetsOfHeldKeysAllocateNothing) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) /
                         ("spin-no-allocation-store-" + std::to_string(getpid()));
    fs::remove_all(dir);
    for (const bool onFile : {false, true}) {
        SCOPED_TRACE(onFile ? "on file" : "in memory");
        auto store = onFile ? std::make_unique<platform::KeyValueStore>(dir.string())
                            : std::make_unique<platform::KeyValueStore>(
                                  platform::KeyValueStore::InMemory{});
        ASSERT_EQ(store->persistent(), onFile);
        const std::string coins = "STORECOINS-of-the-long-kind";
        const std::string name = "myName-of-the-long-kind";
        store->setInt(coins, 0);
        store->setString(name, "a name longer than a short string");
        store->setFloat("VideoCoins", 1);
        // SQLite's caches at size, and a copy of the log into the file made.
        for (int i = 99; i >= 0; --i)
            store->setInt(coins, i);

        int sum = 0;
        const int64_t allocations = allocationsDuring([&] {
            for (int i = 0; i < 200; ++i) {
                store->setInt(coins, store->getInt(coins) + 25);
                sum += int(store->peekString(name).size()) + int(store->hasKey(name));
                sum += int(store->getFloat("VideoCoins"));
                store->setString(name, i % 2 ? "a name longer than a short string" : "shorter");
            }
        });
        EXPECT_EQ(store->getInt(coins), 200 * 25);
        EXPECT_EQ(store->getString(name), "a name longer than a short string");
        EXPECT_GT(sum, 0);
        if (allocationsSupported()) {
            EXPECT_EQ(allocations, 0);
        }
    }
    if (allocationsSupported()) {
        platform::KeyValueStore reopened(dir.string());
        EXPECT_EQ(reopened.getInt("STORECOINS-of-the-long-kind"), 200 * 25) << "the sets reached the file";
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace spintest
