#include "game/match/leaderboard_rank.h"

#include <algorithm>

namespace game {

std::span<const int32_t> LeaderboardRank::rank(std::span<const int> keys) {
    const int32_t n = static_cast<int32_t>(keys.size());
    order_.resize(n);
    for (int32_t i = 0; i < n; ++i)
        order_[i] = i;
    std::sort(order_.begin(), order_.end(),
              [&](int32_t a, int32_t b) { return keys[a] != keys[b] ? keys[a] > keys[b] : a < b; });
    heavier_.assign(n + 1, 0);
    auto heavierBefore = [&](int32_t place) {
        int32_t count = 0;
        for (int32_t i = place; i > 0; i -= i & -i)
            count += heavier_[i];
        return count;
    };

    for (int32_t first = 0; first < n;) {
        int32_t end = first + 1;
        while (end < n && keys[order_[end]] == keys[order_[first]])
            ++end;
        // order_[first, end) holds one mass in place order, and `first`
        // entries outweigh it. Build its queue there.
        before_.resize(end - first);
        for (int32_t k = first; k < end; ++k)
            before_[k - first] = heavierBefore(order_[k]);
        int32_t joined = 0;  // entries in the queue: order_[first, first + joined)
        int32_t lastPass = 0;
        while (joined < end - first) {
            const int32_t pass = before_[joined];
            if (joined > 0)
                std::rotate(order_.begin() + first,
                            order_.begin() + first + (pass - lastPass) % joined,
                            order_.begin() + first + joined);
            while (joined < end - first && before_[joined] == pass)
                ++joined;
            lastPass = pass;
        }
        // The passes over the heavier entries that come after the last of them.
        std::rotate(order_.begin() + first, order_.begin() + first + (first - lastPass) % joined,
                    order_.begin() + end);
        for (int32_t k = first; k < end; ++k)
            for (int32_t i = order_[k] + 1; i <= n; i += i & -i)
                ++heavier_[i];
        first = end;
    }
    return order_;
}

}  // namespace game
