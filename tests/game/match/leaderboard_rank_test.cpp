// The leaderboard's ranking must leave ties exactly where the exchange sort
// it replaces left them: the order carries over from second to second.
#include "game/match/leaderboard_rank.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// The exchange sort the game ranked with, on entry indices.
std::vector<int32_t> exchangeSorted(const std::vector<int>& keys) {
    std::vector<int32_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int32_t>(i);
    for (size_t i = 0; i < order.size(); ++i)
        for (size_t j = i + 1; j < order.size(); ++j)
            if (keys[order[j]] > keys[order[i]]) std::swap(order[i], order[j]);
    return order;
}

std::vector<int32_t> ranked(game::LeaderboardRank& rank, const std::vector<int>& keys) {
    const auto span = rank.rank(keys);
    return {span.begin(), span.end()};
}

TEST(LeaderboardRank, LeavesTiesWhereTheExchangeSortDoes) {
    game::LeaderboardRank rank;
    const std::vector<std::vector<int>> cases = {
        {},
        {3},
        {5, 5, 7},           // a heavier entry carries the first tie past the second
        {7, 5, 5},           // already ranked: nothing moves
        {1, 2, 3, 4, 5},     // ascending: every pass carries
        {2, 2, 2, 9, 2, 2},  // one heavier entry amid a run of ties
        {0, 4, 0, 4, 0, 4, 0},
    };
    for (const auto& keys : cases)
        EXPECT_EQ(ranked(rank, keys), exchangeSorted(keys)) << "case of size " << keys.size();

    // Rosters of every shape, few masses (many ties) to many, reusing one
    // ranker as the game does.
    std::mt19937 random(12);
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = static_cast<int>(random() % 40);
        const int masses = 1 + static_cast<int>(random() % 12);
        std::vector<int> keys(n);
        for (int& k : keys)
            k = static_cast<int>(random() % masses);
        ASSERT_EQ(ranked(rank, keys), exchangeSorted(keys)) << "trial " << trial;
    }
}

}  // namespace
