// A writer killed with SIGKILL at random moments, over and over: after each
// kill the store opens clean and holds every value the writer was told had
// been set. The kills land anywhere: in the open and its checks, in a set,
// in a copy of the log into the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "platform/store/key_value_store.h"
#include "tests/platform/store/store_dir.h"
#include "testkit/kill_loop.h"

namespace {

using platform::KeyValueStore;
using store_test::Store;

constexpr int kSlots = 8;

TEST_F(Store, WritersKilledAtRandomMomentsLoseNothingTheyWereToldWasSet) {
    const int kills = spintest::crashKills(200);
    std::mt19937 random(16);
    int64_t acked = 0;
    std::array<int64_t, kSlots> slotAcked{};
    int64_t totalAcks = 0;
    for (int k = 0; k < kills; ++k) {
        const auto said = spintest::runAndKill(
            [this](const std::function<void(int64_t)>& say) {
                KeyValueStore store(dir.string());
                int64_t i = store.getInt("counter", 0);
                for (;;) {
                    ++i;
                    store.setInt("counter", static_cast<int>(i));
                    store.setString("slot" + std::to_string(i % kSlots), std::to_string(i));
                    say(i);
                }
            },
            std::chrono::microseconds(random() % 30000));
        for (int64_t v : said) {
            acked = std::max(acked, v);
            slotAcked[v % kSlots] = std::max(slotAcked[v % kSlots], v);
        }
        totalAcks += static_cast<int64_t>(said.size());

        KeyValueStore store(dir.string());
        ASSERT_TRUE(store.persistent());
        const int64_t counter = store.getInt("counter", 0);
        ASSERT_GE(counter, acked) << "kill " << k;
        ASSERT_LE(counter, acked + 1) << "kill " << k;
        for (int s = 0; s < kSlots; ++s) {
            const int64_t slot = std::stoll(store.getString("slot" + std::to_string(s), "0"));
            const bool unacked = slot == acked + 1 && (acked + 1) % kSlots == s;
            ASSERT_TRUE(slot == slotAcked[s] || unacked) << "kill " << k << " slot " << s;
            slotAcked[s] = slot;  // a set the writer never confirmed is kept from now on too
        }
        acked = counter;
        ASSERT_TRUE(systemLog.empty()) << systemLog.front();
        ASSERT_TRUE(setAside().empty());
        ASSERT_TRUE(setAside(".foreign-wal-").empty());
    }
    EXPECT_GT(acked, kills) << "the writers got work done between the kills";
    std::printf("crash test: %d kills, %lld sets confirmed, last value %lld\n", kills,
                static_cast<long long>(totalAcks), static_cast<long long>(acked));
}

}  // namespace
