// The 2D physics world of a scene: a Service that, after every component's
// fixed step, reads the transforms of the colliders, steps the solver, and
// delivers trigger and contact events (begin, then continue on every step
// while the overlap lasts) to the components of both objects.
//
// Events are collected during the step and delivered after it, so a handler
// may hide, move, disable or destroy objects freely; an object hidden or
// disabled by an earlier handler receives no later event of that step.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/core/service.h"
#include "platform/physics/collider2d.h"

namespace platform {

class PhysicsWorld2D : public Service {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    // Every participating collider whose shape overlaps the axis-aligned box
    // (centre, full size) on the given layers, in a stable order (creation
    // order of the colliders). The span points into a buffer reused by the
    // next query.
    std::span<Collider2D* const> overlapBox(Vec2 center, Vec2 size, LayerMask mask);
    // The first such collider, or nullptr.
    Collider2D* overlapBoxFirst(Vec2 center, Vec2 size, LayerMask mask);

    void afterFixedUpdate(World& world, float dt) override;
    void beforeSceneUnload(World& world) override;

    // Called by the colliders.
    void add(CircleCollider2D& c);
    void remove(CircleCollider2D& c);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The world's physics, made on first use.
PhysicsWorld2D& physicsOf(World& world);

}  // namespace platform
