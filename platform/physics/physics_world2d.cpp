/*
 * Forwards the world's public calls to three parts held together in one Impl: the collider table,
 * the pair finder and the box queries. Colliders enter and leave the table through add, suspend
 * and remove, and each fixed step syncs it, gathers the overlapping pairs from it and delivers
 * their events. Queries read the same table, so a collider the game has just moved needs
 * syncTransforms before they can be relied on to see its new place.
 */
#include "platform/physics/physics_world2d.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_queries.h"
#include "platform/physics/collider_table.h"
#include "platform/physics/contact_pairs.h"

namespace platform {

struct PhysicsWorld2D::Impl {
    physics_detail::ColliderTable table;
    physics_detail::ContactPairs pairs;
    physics_detail::BoxQueries queries;
};

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete: the unique_ptr could not delete it from the header, which
// only declares it.
PhysicsWorld2D::~PhysicsWorld2D() = default;

std::span<Collider2D* const> PhysicsWorld2D::overlapBox(Vec2 center, Vec2 size, LayerMask mask) {
    return impl_->queries.all(impl_->table, center, size, mask);
}

bool PhysicsWorld2D::overlapsBox(Vec2 center, Vec2 size, LayerMask mask) const {
    using Answer = physics_detail::ClearanceMap::Answer;
    // Clear and Touched settle the question without a search; the other two answers fall through
    // to the full box test.
    switch (impl_->table.askClearance(center, size, mask)) {
        case Answer::Clear:
            return false;
        case Answer::Touched:
            return true;
        case Answer::TestThese:
        case Answer::Unsure:
            break;
    }
    return physics_detail::BoxQueries::any(impl_->table, center, size, mask);
}

Vec2 PhysicsWorld2D::firstClearPlace(Vec2 size, LayerMask mask, int tries, PlaceDraw draw,
                                     void* context) {
    physics_detail::ColliderTable& table = impl_->table;
    return table.firstClear(
        size, mask, tries, [&] { return draw(context); },
        [&](Vec2 place) { return physics_detail::BoxQueries::any(table, place, size, mask); });
}

std::span<const CircleInBox> PhysicsWorld2D::overlapBoxWithCentres(Vec2 center, Vec2 size,
                                                                   LayerMask mask) {
    return impl_->queries.allWithCentres(impl_->table, center, size, mask);
}

Collider2D* PhysicsWorld2D::overlapBoxFirst(Vec2 center, Vec2 size, LayerMask mask) {
    return physics_detail::BoxQueries::first(impl_->table, center, size, mask);
}

Collider2D* PhysicsWorld2D::nearestInBox(Vec3 from, Vec2 size, LayerMask mask, float limit) {
    return physics_detail::BoxQueries::nearest(impl_->table, from, size, mask, limit);
}

size_t PhysicsWorld2D::overlapCount() const {
    return impl_->pairs.count();
}

void PhysicsWorld2D::syncTransforms() {
    impl_->table.sync(false);
}

void PhysicsWorld2D::afterFixedUpdate(World& /*world*/, float /*dt*/) {
    Impl& m = *impl_;
    // Pairs hold slot numbers of the table, so anything that may rearrange slots has to come
    // before gather, and nothing may between gather and deliver.
    m.table.compactIfSparse();
    m.table.sync(true);
    m.pairs.gather(m.table);
    m.pairs.deliver(m.table);
}

void PhysicsWorld2D::beforeSceneUnload(World& /*world*/) {
    impl_->pairs.forgetPrevious();
}

void PhysicsWorld2D::add(CircleCollider2D& c) {
    impl_->table.add(c);
    // Asked after the add, so that slotRoom already counts any growth it caused; when the room
    // suffices this does nothing.
    impl_->pairs.makeRoomForSlots(impl_->table.slotRoom());
}

void PhysicsWorld2D::suspend(CircleCollider2D& c) {
    // A negative proxy means there is no slot to suspend.
    if (c.proxy >= 0) impl_->table.suspend(c.proxy);
}

void PhysicsWorld2D::remove(CircleCollider2D& c) {
    impl_->table.remove(c);
}

void PhysicsWorld2D::bodyChanged(GameObject& obj) {
    // An object may carry several circles, so the loop goes on after the first match.
    for (const auto& component : obj.components())
        if (auto* c = detail::componentAs<CircleCollider2D>(*component); c && c->proxy >= 0)
            impl_->table.refreshBody(*c);
}

PhysicsWorld2D& physicsOf(World& world) {
    return world.findOrAddService<PhysicsWorld2D>();
}

}  // namespace platform
