/*
 * Connects circle colliders and bodies to the world's PhysicsWorld2D. Shape setters flag the
 * object's placement as changed, while the enable, disable and destroy callbacks tell the physics
 * world directly. World-space geometry is computed from the transform on each call, not cached.
 */
#include "platform/physics/collider2d.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world2d.h"

namespace platform {

void Collider2D::setTrigger(bool trigger) {
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider2D::shapeChanged() {
    if (attached()) gameObject().notePlacementChanged();
}

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

bool Collider2D::participating() const {
    return isActiveAndEnabled() && !gameObject().isDestroyPending();
}

float CircleCollider2D::worldRadius() const {
    Vec3 s = transform().lossyScale();
    // Absolute values keep a mirrored object's radius positive: radius 0.5 at scale (2, -3) gives
    // 1.5.
    return radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}

Vec2 CircleCollider2D::worldCenter() const {
    return transform().transformPoint(Vec3(offset(), 0)).xy();
}

Bounds2D CircleCollider2D::bounds() const {
    // Zero extents at the object's position, without the collider's offset.
    if (!participating()) return {transform().position().xy(), {}};
    float r = worldRadius();
    return {worldCenter(), {r, r}};
}

void CircleCollider2D::onEnable() {
    physicsOf(world()).add(*this);
}

void CircleCollider2D::onDisable() {
    // Disabling only suspends the collider; onDestroy removes it.
    if (auto* physics = world().findService<PhysicsWorld2D>()) physics->suspend(*this);
}

void CircleCollider2D::onDestroy() {
    // The world's teardown runs onDestroy without onDisable first.
    if (auto* physics = world().findService<PhysicsWorld2D>()) physics->remove(*this);
}

void Rigidbody2D::onEnable() {
    // Gaining or losing an enabled body switches the object between moving and static, so physics
    // is told both ways.
    if (auto* physics = world().findService<PhysicsWorld2D>()) physics->bodyChanged(gameObject());
}

void Rigidbody2D::onDisable() {
    if (auto* physics = world().findService<PhysicsWorld2D>()) physics->bodyChanged(gameObject());
}

}  // namespace platform
