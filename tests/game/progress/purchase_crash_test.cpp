// Purchases killed in flight: a child buys designs with the game's purchase
// and is killed with SIGKILL at random moments; after each kill the coins
// and the designs owned still add up, so neither changed without the other.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>

#include "game/progress/store_manager.h"
#include "platform/core/world.h"
#include "platform/store/key_value_store.h"
#include "testkit/kill_loop.h"

namespace {

namespace fs = std::filesystem;
using game::StoreManager;

constexpr int kStartCoins = 100000;
constexpr int kPrice = 250;
constexpr int kFirstBought = 2, kLastBought = 30;  // design 1 is owned from the start

std::string ownedKey(int design) {
    return "s" + std::to_string(design);
}

// Buys the designs one by one (saying each), and once all are owned sells
// them back in one batch (saying 0), over and over.
void shopForever(const fs::path& folder, const std::function<void(int64_t)>& say) {
    platform::World world;
    platform::World::Running running(world);
    auto& store = world.addService<platform::KeyValueStore>(folder.string());
    if (!store.hasKey(StoreManager::KEY_COINS)) store.setInt(StoreManager::KEY_COINS, kStartCoins);
    for (;;) {
        bool bought = false;
        for (int d = kFirstBought; d <= kLastBought && !bought; ++d) {
            if (store.getString(ownedKey(d), "false") == "true") continue;
            if (!StoreManager::BuyWithCoins(kPrice, ownedKey(d))) _exit(4);
            say(d);
            bought = true;
        }
        if (bought) continue;
        platform::KeyValueStore::Batch sellBack(store);
        store.setInt(StoreManager::KEY_COINS, kStartCoins);
        for (int d = kFirstBought; d <= kLastBought; ++d)
            store.setString(ownedKey(d), "false");
        sellBack.commit();
        say(0);
    }
}

TEST(PurchaseCrash, CoinsAndDesignsChangeTogetherOrNotAtAll) {
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("spin-purchase-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const int kills = spintest::crashKills(200);
    std::mt19937 random(17);
    std::set<int> boughtSinceSellBack;  // as the child said
    int64_t purchases = 0;
    for (int k = 0; k < kills; ++k) {
        const auto said = spintest::runAndKill(
            [&](const std::function<void(int64_t)>& say) { shopForever(dir, say); },
            std::chrono::microseconds(random() % 20000));
        for (int64_t d : said) {
            if (d == 0)
                boughtSinceSellBack.clear();
            else
                boughtSinceSellBack.insert(static_cast<int>(d)), ++purchases;
        }
        platform::KeyValueStore store(dir.string());
        ASSERT_TRUE(store.persistent());
        if (!store.hasKey(StoreManager::KEY_COINS)) continue;  // killed before its first set
        int owned = 0;
        for (int d = kFirstBought; d <= kLastBought; ++d)
            owned += store.getString(ownedKey(d), "false") == "true";
        ASSERT_EQ(store.getInt(StoreManager::KEY_COINS, 0) + owned * kPrice, kStartCoins)
            << "kill " << k;
        // Every purchase the child finished is kept, unless a sell-back it
        // had not yet said went through as a whole.
        bool allKept = true;
        for (int d : boughtSinceSellBack)
            allKept = allKept && store.getString(ownedKey(d), "false") == "true";
        ASSERT_TRUE(allKept || owned == 0) << "kill " << k;
        boughtSinceSellBack.clear();  // from now on the file says what is owned
        for (int d = kFirstBought; d <= kLastBought; ++d)
            if (store.getString(ownedKey(d), "false") == "true") boughtSinceSellBack.insert(d);
    }
    EXPECT_GT(purchases, kills) << "the children bought between the kills";
    std::printf("purchase crash test: %d kills, %lld purchases confirmed\n", kills,
                static_cast<long long>(purchases));
    fs::remove_all(dir);
}

}  // namespace
