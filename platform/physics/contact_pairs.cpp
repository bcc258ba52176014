#include "platform/physics/contact_pairs.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace platform::physics_detail {

namespace {
// Solids count as touching up to this far apart, so that two bodies the game
// sets side by side keep touching through the rounding of their places.
constexpr float kContactSkin = 0.005f;

enum class EventKind : uint8_t { TriggerEnter, TriggerStay, CollisionEnter, CollisionStay };

constexpr uint8_t hookOf(EventKind kind) {
    switch (kind) {
        case EventKind::TriggerEnter:
            return Component::kTriggerEnterHook;
        case EventKind::TriggerStay:
            return Component::kTriggerStayHook;
        case EventKind::CollisionEnter:
            return Component::kCollisionEnterHook;
        case EventKind::CollisionStay:
            return Component::kCollisionStayHook;
    }
    return 0;
}

void deliverTo(const ColliderTable& table, int32_t self, uint32_t selfInc, int32_t other,
               uint32_t otherInc, EventKind kind) {
    // Any handler may have hidden, disabled or destroyed either side, so the
    // sides are checked before every call; a component without a handler
    // for the event is passed over untouched, and a side none of whose
    // components has one (a food dot) costs no look at them at all.
    const ColliderTable::Record& record = table.record(self);
    if (record.incarnation != selfInc) return;
    const uint8_t hook = hookOf(kind);
    if (!(record.object->physicsHooksHere() & hook)) return;
    for (size_t i = 0;; ++i) {
        const auto& components = table.collider(self)->gameObject().components();
        if (i >= components.size()) return;
        Component& c = *components[i];
        if (!(c.physicsHooks() & hook) || !c.isActiveAndEnabled()) continue;
        if (!table.stillTakingPart(self, selfInc) || !table.stillTakingPart(other, otherInc))
            return;
        Collider2D& otherCollider = *table.collider(other);
        switch (kind) {
            case EventKind::TriggerEnter:
                c.onTriggerEnter2D(otherCollider);
                break;
            case EventKind::TriggerStay:
                c.onTriggerStay2D(otherCollider);
                break;
            case EventKind::CollisionEnter:
                c.onCollisionEnter2D(otherCollider);
                break;
            case EventKind::CollisionStay:
                c.onCollisionStay2D(otherCollider);
                break;
        }
    }
}
}  // namespace

ContactPairs::ContactPairs() {
    pairs_.reserve(256);
    sorting_.reserve(256);
    previousKeys_.reserve(256);
}

void ContactPairs::add(const ColliderTable& table, int32_t a, int32_t b, bool trigger) {
    uint32_t ia = table.record(a).incarnation, ib = table.record(b).incarnation;
    if (ib < ia) {
        std::swap(a, b);
        std::swap(ia, ib);
    }
    pairs_.push_back({(uint64_t(ia) << 32) | ib, uint32_t(a), uint32_t(b) | (trigger ? Pair::kFlag : 0)});
}

namespace {
// The coarse cells of the step's wide circles.
constexpr float kWideCell = 16;
int32_t wideCellOf(float v) {
    return cellCoordOf(v, kWideCell);
}
uint64_t wideKey(int32_t cx, int32_t cy) {
    return (uint64_t(uint32_t(cy)) << 32) | uint32_t(cx);
}
}  // namespace

// Bodies grow wider than half a grid cell, and the grid keeps those on one
// list that every search reads: in a large match hundreds of them, read by
// every body's search. Each step they are filed here by centre in coarse
// cells instead, so that a body reads only the wide circles near it.
void ContactPairs::fileWide(const ColliderGrid& grid) {
    wide_.clear();
    wideReach_ = 0;
    if (grid.wideCount() <= kWideWalked) return;
    grid.forEachWide([&](int32_t s, const GridCircle& c) {
        wide_.push_back({wideKey(wideCellOf(c.x), wideCellOf(c.y)), s});
        wideReach_ = std::max(wideReach_, std::fabs(c.r));
    });
    std::sort(wide_.begin(), wide_.end(), [](const WideEntry& x, const WideEntry& y) {
        return x.cell < y.cell || (x.cell == y.cell && x.slot < y.slot);
    });
}

template <class Fn>
void ContactPairs::forEachWideNear(const ColliderGrid& grid, Vec2 lo, Vec2 hi, Fn&& fn) const {
    const int32_t x0 = wideCellOf(lo.x - wideReach_), x1 = wideCellOf(hi.x + wideReach_);
    const int32_t y0 = wideCellOf(lo.y - wideReach_), y1 = wideCellOf(hi.y + wideReach_);
    // Few wide circles, or a box over more cells than there are circles
    // (or no finite box at all): all of them.
    if (wide_.empty() || (int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1) > int64_t(wide_.size())) {
        grid.forEachWide(fn);
        return;
    }
    for (int32_t cy = y0; cy <= y1; ++cy)
        for (int32_t cx = x0; cx <= x1; ++cx) {
            const uint64_t key = wideKey(cx, cy);
            auto at = std::lower_bound(wide_.begin(), wide_.end(), key,
                                       [](const WideEntry& e, uint64_t k) { return e.cell < k; });
            for (; at != wide_.end() && at->cell == key; ++at)
                fn(at->slot, grid.circle(at->slot));
        }
}

void ContactPairs::gather(const ColliderTable& table) {
    pairs_.clear();
    const ColliderGrid& grid = table.grid();
    fileWide(grid);
    for (int32_t a : table.stepBodies()) {
        if (!grid.filed(a)) continue;
        const GridCircle ca = grid.circle(a);
        const ColliderTable::Record& ra = table.record(a);
        const bool aTrigger = ra.trigger;
        const float reach = ca.r + kContactSkin;
        const Vec2 lo{ca.x - reach, ca.y - reach}, hi{ca.x + reach, ca.y + reach};
        auto consider = [&](int32_t b, const GridCircle& cb) {
            // Most candidates are out of any pair's reach: they are told
            // apart before their record is read.
            const float dx = cb.x - ca.x, dy = cb.y - ca.y;
            const float d2 = dx * dx + dy * dy;
            const float reachAny = ca.r + cb.r + kContactSkin;
            if (d2 > reachAny * reachAny || b == a) return;
            const ColliderTable::Record& rb = table.record(b);
            const bool trigger = aTrigger || rb.trigger;
            const float rr = ca.r + cb.r + (trigger ? 0 : kContactSkin);
            if (d2 > rr * rr) return;
            if (rb.body && b < a) return;  // found from b's side
            if (rb.object == ra.object) return;
            add(table, a, b, trigger);
        };
        grid.forEachInCells(lo, hi, consider);
        forEachWideNear(grid, lo, hi, consider);
    }
    sortByKey();
    // Both in key order: one walk along the two tells new pairs from old.
    auto previous = previousKeys_.begin();
    for (Pair& p : pairs_) {
        while (previous != previousKeys_.end() && *previous < p.key)
            ++previous;
        if (previous == previousKeys_.end() || *previous != p.key) p.aAndFresh |= Pair::kFlag;
    }
    previousKeys_.clear();
    for (const Pair& p : pairs_)
        previousKeys_.push_back(p.key);
}

// By key, a byte at a time from the lowest (the keys differ, so the order is
// the one any sort gives). A crowded step has thousands of pairs, and a
// comparison sort of them cost a quarter of the pair search; bytes all keys
// share (the high ones of young incarnations) take no pass.
void ContactPairs::sortByKey() {
    if (pairs_.size() < 2) return;
    // A step of the game's own size has a handful of pairs, fewer than the
    // counts a byte pass clears: those are sorted in place (the keys differ,
    // so the order is the same).
    constexpr size_t kSortedInPlace = 48;
    if (pairs_.size() <= kSortedInPlace) {
        std::sort(pairs_.begin(), pairs_.end(),
                  [](const Pair& x, const Pair& y) { return x.key < y.key; });
        return;
    }
    if (sorting_.capacity() < pairs_.capacity()) sorting_.reserve(pairs_.capacity());
    sorting_.resize(pairs_.size());
    uint64_t differs = 0;
    for (const Pair& p : pairs_)
        differs |= p.key ^ pairs_[0].key;
    for (int shift = 0; shift < 64; shift += 8) {
        if (((differs >> shift) & 0xff) == 0) continue;
        size_t start[257] = {};
        for (const Pair& p : pairs_)
            ++start[((p.key >> shift) & 0xff) + 1];
        for (int d = 0; d < 256; ++d)
            start[d + 1] += start[d];
        for (const Pair& p : pairs_)
            sorting_[start[(p.key >> shift) & 0xff]++] = p;
        pairs_.swap(sorting_);
    }
}

void ContactPairs::deliver(const ColliderTable& table) const {
    // Handlers only add to the table (a collider shown for the first time);
    // the pairs are not touched until the next step.
    for (const Pair& p : pairs_) {
        const EventKind kind =
            p.trigger() ? (p.fresh() ? EventKind::TriggerEnter : EventKind::TriggerStay)
                        : (p.fresh() ? EventKind::CollisionEnter : EventKind::CollisionStay);
        deliverTo(table, p.a(), p.incA(), p.b(), p.incB(), kind);
        deliverTo(table, p.b(), p.incB(), p.a(), p.incA(), kind);
    }
}

}  // namespace platform::physics_detail
