// The leaderboard's order, heaviest first, as the game has always ranked it:
// an exchange sort (for each place in turn, swap in every later entry that
// outweighs the one there). That sort is not stable, and its order among
// equal masses carries over from one ranking to the next and shows in the
// rows, so a plain stable sort would rank ties differently. This computes
// the very same permutation without the exchange sort's n^2 comparisons.
//
// Why it can: an exchange pass never lets an entry overtake a heavier one,
// so the entries of a mass v and the heavier ones end in the order the sort
// gives to just them; and within those, a pass that starts on a v entry
// carries it past the v entries behind it up to the next heavier one. So the
// entries of mass v form a queue: each pass over a heavier entry moves the
// queue's front to its back, and the v entries met after c heavier ones join
// it at the pass c. Counting the heavier entries before each entry (a
// Fenwick tree) gives every queue in n log n, plus a rotation per group of
// ties that join together.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace game {

class LeaderboardRank {
  public:
    // The places of `keys` in ranked order: result[k] is the index in
    // `keys` of the entry ranked k-th. The span lives until the next call;
    // once the buffers have grown to the roster's size, nothing allocates.
    std::span<const int32_t> rank(std::span<const int> keys);
    // Grows the buffers for a roster of `n` entries now.
    void reserve(size_t n) {
        order_.reserve(n);
        heavier_.reserve(n + 1);
        before_.reserve(n);
    }

  private:
    std::vector<int32_t> order_;    // by key, heaviest first; then the result
    std::vector<int32_t> heavier_;  // Fenwick tree over places: entries ranked so far
    std::vector<int32_t> before_;   // per entry of the current mass, heavier ones before it
};

}  // namespace game
