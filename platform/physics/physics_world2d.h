// The 2D physics world of a scene: a Service that, after every component's
// fixed step, reads the colliders that moved, finds the overlapping pairs and
// delivers trigger and contact events (begin, then continue on every step
// while the overlap lasts) to the components of both objects; between steps
// it answers box and nearest queries.
//
// Nothing is solved: every collider stays exactly where the game puts it,
// and two solids that overlap touch (and report) for as long as they do. The
// game's bodies shove nothing and yield to nothing, so the layer needs no
// solver; docs/physics.md says what one would take if a scene ever wants a
// body that is pushed. Inside, the work is split by concept: the collider
// table and its sync (collider_table.h), the pairs and their delivery
// (contact_pairs.h), and the queries (box_queries.h), all on one spatial
// grid of our own (collider_grid.h).
//
// Events are collected during the step and delivered after it, so a handler
// may hide, move, disable or destroy objects freely; an object hidden or
// disabled by an earlier handler receives no later event of that step, and
// one hidden and shown again (a respawned pickup) none of the pairs it had.
#pragma once

#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/core/service.h"
#include "platform/physics/collider2d.h"

namespace platform {

// A collider a box query found, with the centre of its circle where it
// stands now (CircleCollider2D::worldCenter).
struct CircleInBox {
    CircleCollider2D* collider;
    Vec2 centre;
};

class PhysicsWorld2D : public Service {
  public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    // Every participating collider whose shape overlaps the axis-aligned box
    // (centre, full size) on the given layers, in a stable order (creation
    // order of the colliders). The span points into a buffer reused by the
    // next query. Colliders are where the last step (or syncTransforms) saw
    // them; enabling or disabling one counts at once.
    std::span<Collider2D* const> overlapBox(Vec2 center, Vec2 size, LayerMask mask);
    // The same colliders, each with its centre of the moment, for a reader
    // that measures what it found (a look at the whole screen): read from
    // the grid for the colliders that nothing moved since the last step,
    // computed for the rest. Its own buffer, reused by the next such query.
    std::span<const CircleInBox> overlapBoxWithCentres(Vec2 center, Vec2 size, LayerMask mask);
    // The first such collider, or nullptr.
    Collider2D* overlapBoxFirst(Vec2 center, Vec2 size, LayerMask mask);
    // Whether there is any: the search stops at the first it meets, in no
    // particular order, so "is this spot free" costs little where it is not.
    bool overlapsBox(Vec2 center, Vec2 size, LayerMask mask) const;
    // Of the places draw() gives, one after the other, the first where
    // overlapsBox(place, size, mask) is false; the last one drawn if none of
    // `tries` is. The same places, drawn in the same order, as asking
    // overlapsBox of each: the kind of question is settled once for all.
    template <class Draw>
    Vec2 firstClearPlace(Vec2 size, LayerMask mask, int tries, Draw&& draw) {
        return firstClearPlace(size, mask, tries, &drawThrough<std::remove_reference_t<Draw>>,
                               &draw);
    }
    using PlaceDraw = Vec2 (*)(void* context);
    Vec2 firstClearPlace(Vec2 size, LayerMask mask, int tries, PlaceDraw draw, void* context);
    // Of the colliders overlapBox(from.xy(), size, mask) would return, the one
    // whose object lies nearest to `from` (distance(from, its transform's
    // position)), if nearer than `limit`; of equally near ones the first
    // created; nullptr if none. The same answer as measuring every one of
    // them, but the grid is read from `from` outward and the search stops
    // once what is left lies farther than the best found, so its cost
    // follows the density around `from`, not the size of the box.
    Collider2D* nearestInBox(Vec3 from, Vec2 size, LayerMask mask, float limit);
    // Reads the colliders that moved since the last step now, for queries
    // between steps that must see objects the game has just moved.
    void syncTransforms();

    // The overlapping pairs the last step found, each of which had its
    // events delivered: how much the game's collision handlers had to do.
    size_t overlapCount() const;

    // The step: sync, pairs, events.
    void afterFixedUpdate(World& world, float dt) override;
    void beforeSceneUnload(World& world) override;

    // Called by the colliders: add when one starts taking part (enable, show),
    // suspend when it stops (disable, hide), remove when it goes for good.
    void add(CircleCollider2D& c);
    void suspend(CircleCollider2D& c);
    void remove(CircleCollider2D& c);
    // Called by Rigidbody2D when it appears or goes on an object.
    void bodyChanged(GameObject& obj);

    struct Impl;

  private:
    template <class Draw>
    static Vec2 drawThrough(void* draw) {
        return (*static_cast<Draw*>(draw))();
    }
    std::unique_ptr<Impl> impl_;
};

// The world's physics, made on first use.
PhysicsWorld2D& physicsOf(World& world);

}  // namespace platform
