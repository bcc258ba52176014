// The physics world's queries: which colliders overlap a box, and which of
// them lies nearest to a point.
//
// Both read the collider table's grid, where the last sync saw each collider.
// The box tests keep those places; the nearest search measures the objects'
// places of the moment, so it first reads the placement journal and files
// the colliders displaced since the sync where they stand now. Results come
// out in slot order (creation order) through one bit per slot, without a
// sort.
#pragma once

#include <span>
#include <vector>

#include "platform/physics/collider_table.h"
#include "platform/physics/physics_world2d.h"

namespace platform::physics_detail {

class BoxQueries {
  public:
    // The buffer behind the span is reused by the next query.
    std::span<Collider2D* const> all(const ColliderTable& table, Vec2 center, Vec2 size,
                                     LayerMask mask);
    // As `all`, each with its centre now; reads the placement journal first,
    // as the nearest search does, to know which places the sync left stale.
    std::span<const CircleInBox> allWithCentres(ColliderTable& table, Vec2 center, Vec2 size,
                                                LayerMask mask);
    static Collider2D* first(const ColliderTable& table, Vec2 center, Vec2 size, LayerMask mask);
    static bool any(const ColliderTable& table, Vec2 center, Vec2 size, LayerMask mask);
    static Collider2D* nearest(ColliderTable& table, Vec3 from, Vec2 size, LayerMask mask,
                               float limit);

  private:
    // Calls emit(slot) for every hit, in slot order.
    template <class Emit>
    void inSlotOrder(const ColliderTable& table, Vec2 center, Vec2 size, LayerMask mask,
                     Emit&& emit);

    std::vector<uint64_t> hitBits_;  // one bit per slot, all clear between queries
    std::vector<Collider2D*> out_;
    std::vector<CircleInBox> withCentres_;
};

}  // namespace platform::physics_detail
