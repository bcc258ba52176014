#include "platform/physics/box_queries.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/game_object.h"

namespace platform::physics_detail {

namespace {
// onHit(slot, hit) hears of every candidate until it returns true (stop);
// whether it did. Hits are close to a coin toss in a food square, and a
// branch on them costs more than the test.
template <class OnHit>
bool query(const ColliderTable& table, Vec2 center, Vec2 size, LayerMask mask, OnHit&& onHit) {
    const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    const Vec2 lo = center - half, hi = center + half;
    return table.grid().findNearOnLayers(lo, hi, mask, [&](int32_t s, const GridCircle& c) {
        return onHit(s, ((c.layerBit & mask) != 0) & boxTouchesCircle(lo, hi, c));
    });
}
}  // namespace

template <class Emit>
void BoxQueries::inSlotOrder(const ColliderTable& table, Vec2 center, Vec2 size, LayerMask mask,
                             Emit&& emit) {
    const size_t slots = table.slotCount();
    if (hitBits_.size() * 64 < slots) hitBits_.resize((slots + 63) / 64, 0);
    int32_t first = INT32_MAX, last = -1;
    query(table, center, size, mask, [&](int32_t s, bool hit) {
        hitBits_[s >> 6] |= uint64_t(hit) << (s & 63);
        first = hit && s < first ? s : first;
        last = hit && s > last ? s : last;
        return false;
    });
    // The bits come out in slot order, which is creation order, without a
    // sort of the hits.
    for (int32_t w = first >> 6; w <= (last >> 6) && last >= 0; ++w) {
        uint64_t bits = hitBits_[w];
        hitBits_[w] = 0;
        while (bits) {
            emit(w * 64 + __builtin_ctzll(bits));
            bits &= bits - 1;
        }
    }
}

std::span<Collider2D* const> BoxQueries::all(const ColliderTable& table, Vec2 center, Vec2 size,
                                             LayerMask mask) {
    // Grown here rather than when colliders are added, so that a span the
    // caller still holds is only ever spoilt by the next query, as promised.
    if (out_.capacity() < table.slotCount()) out_.reserve(table.slotCount() * 2);
    out_.clear();
    inSlotOrder(table, center, size, mask, [&](int32_t s) { out_.push_back(table.collider(s)); });
    return out_;
}

std::span<const CircleInBox> BoxQueries::allWithCentres(ColliderTable& table, Vec2 center,
                                                        Vec2 size, LayerMask mask) {
    if (withCentres_.capacity() < table.slotCount()) withCentres_.reserve(table.slotCount() * 2);
    withCentres_.clear();
    table.readJournal(true);
    inSlotOrder(table, center, size, mask, [&](int32_t s) {
        withCentres_.push_back({table.collider(s), table.centreNow(s)});
    });
    return withCentres_;
}

Collider2D* BoxQueries::first(const ColliderTable& table, Vec2 center, Vec2 size, LayerMask mask) {
    int32_t first = INT32_MAX;
    query(table, center, size, mask, [&](int32_t s, bool hit) {
        first = hit && s < first ? s : first;
        return false;
    });
    return first == INT32_MAX ? nullptr : table.collider(first);
}

bool BoxQueries::any(const ColliderTable& table, Vec2 center, Vec2 size, LayerMask mask) {
    return query(table, center, size, mask, [](int32_t, bool hit) { return hit; });
}

Collider2D* BoxQueries::nearest(ColliderTable& table, Vec3 from, Vec2 size, LayerMask mask,
                                float limit) {
    // Nothing is nearer than a limit that is not above 0.
    if (!(limit > 0)) return nullptr;
    const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    const Vec2 lo = from.xy() - half, hi = from.xy() + half;
    const ColliderGrid& grid = table.grid();
    const ColliderGrid& displaced = table.displaced();
    int32_t bestSlot = -1;
    float best = limit;
    // Rounding in the distances is far below this margin: a ring or a
    // circle is passed over only when it is farther than the best by more.
    auto beyond = [&](float d, float slack) {
        return d - slack > best + 1e-3f * (1 + std::fabs(best));
    };
    // `near`, when given, is a place the object lies within `slack` of:
    // far ones are passed over before their place is computed (the caller
    // may have done so already).
    auto consider = [&](int32_t s, const Vec2* near, float slack) {
        const GridCircle& c = grid.circle(s);
        if (!grid.filed(s) || !(c.layerBit & mask) || !boxTouchesCircle(lo, hi, c)) return;
        if (near && beyond(distance(*near, from.xy()), slack)) return;
        const float d = distance(from, table.collider(s)->transform().position());
        if (bestSlot < 0 ? d < best : d < best || (d == best && s < bestSlot)) {
            best = d;
            bestSlot = s;
        }
    };
    table.readJournal(true);
    if (table.activeBodyLayers() & mask)
        for (int32_t s : table.activeBodies())
            consider(s, nullptr, 0);
    // The displaced ones, by where they are now: any distance up to the
    // limit, as the box is tested at their places of the sync.
    if (table.anyDisplaced()) {
        const Vec2 dlo = table.displacedLo(), dhi = table.displacedHi();
        const Vec2 mlo{std::max(dlo.x, from.x - best), std::max(dlo.y, from.y - best)};
        const Vec2 mhi{std::min(dhi.x, from.x + best), std::min(dhi.y, from.y + best)};
        displaced.forEachOutward(
            from.xy(), mlo, mhi, mask,
            [&](int32_t s, const GridCircle& at) {
                const Vec2 p{at.x, at.y};
                consider(s, &p, 0);
            },
            [&](float d) { return beyond(d, 0); });
    }
    const float offsetReach = table.offsetReach();
    grid.forEachOutward(
        from.xy(), lo, hi, mask,
        [&](int32_t s, const GridCircle& c) {
            // Most circles of the rings lie farther than the best found: told
            // apart by the place in hand before anything else of theirs is read.
            if (beyond(distance(Vec2{c.x, c.y}, from.xy()), offsetReach)) return;
            // A displaced one was measured above by its place.
            if (displaced.filed(s)) return;
            consider(s, nullptr, 0);
        },
        [&](float d) { return beyond(d, offsetReach); });
    return bestSlot < 0 ? nullptr : table.collider(bestSlot);
}

}  // namespace platform::physics_detail
