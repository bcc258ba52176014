// The overlapping pairs of one step, and the delivery of their events.
//
// After the sync, every overlap with a body on at least one side is found on
// the collider table's grid: a trigger on either side makes it a trigger
// pair, otherwise a contact. A pair new since the last step begins; one that
// was there before continues. Events are delivered after the pairs are all
// found, so a handler may hide, move, disable or destroy objects freely:
// before every call both colliders are checked to still take part as they
// did when the pair was found.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/collider_table.h"

namespace platform::physics_detail {

class ContactPairs {
  public:
    ContactPairs();

    // Finds this step's pairs from the places the sync left.
    void gather(const ColliderTable& table);
    // Begin or continue, to every enabled component of both objects: first
    // to the side that has taken part longer, then to the other, pairs in
    // that order too.
    void deliver(const ColliderTable& table) const;
    // After a scene's unload nothing continues: every pair begins afresh.
    void forgetPrevious() { previousKeys_.clear(); }

    size_t count() const { return pairs_.size(); }
    // Room to file every slot as a wide circle, taken when the collider
    // table takes room for more slots (a scene's load, a rare split), so
    // that a step never allocates, not even once bodies have grown wide.
    void makeRoomForSlots(size_t slots) {
        if (wide_.capacity() < slots) wide_.reserve(slots);
    }

  private:
    // Sixteen bytes, as a crowded step sorts thousands of them: the two
    // incarnations are the key's halves, and the flags ride in the top bits
    // of the slots (which never reach them).
    struct Pair {
        uint64_t key;         // the two incarnations, lower first
        uint32_t aAndFresh;   // slot a, which has the lower incarnation; begins this step
        uint32_t bAndTrigger;  // slot b; a trigger on either side
        static constexpr uint32_t kFlag = 1u << 31;
        int32_t a() const { return int32_t(aAndFresh & ~kFlag); }
        int32_t b() const { return int32_t(bAndTrigger & ~kFlag); }
        uint32_t incA() const { return uint32_t(key >> 32); }
        uint32_t incB() const { return uint32_t(key); }
        bool fresh() const { return aAndFresh & kFlag; }
        bool trigger() const { return bAndTrigger & kFlag; }
    };
    void add(const ColliderTable& table, int32_t a, int32_t b, bool trigger);
    void sortByKey();
    void fileWide(const ColliderGrid& grid);
    template <class Fn>
    void forEachWideNear(const ColliderGrid& grid, Vec2 lo, Vec2 hi, Fn&& fn) const;

    std::vector<Pair> pairs_;  // sorted by key
    std::vector<Pair> sorting_;  // room for a pass of the sort
    std::vector<uint64_t> previousKeys_;
    // The step's wide circles by coarse cell, when there are more than a few.
    static constexpr int32_t kWideWalked = 16;
    struct WideEntry {
        uint64_t cell;
        int32_t slot;
    };
    std::vector<WideEntry> wide_;
    float wideReach_ = 0;
};

}  // namespace platform::physics_detail
