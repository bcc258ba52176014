#include "platform/core/transform.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/portable_math.h"

namespace platform {
namespace {
// The turn itself, kept out of line: most objects are unturned, and the walks
// below are cheaper with only the test inlined.
[[gnu::noinline]] Vec3 turnZ(Vec3 v, float degrees) {
    double sd, cd;
    portable::sinCos(degrees * kDegToRad, sd, cd);
    const float c = static_cast<float>(cd), s = static_cast<float>(sd);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
inline Vec3 rotateZ(Vec3 v, float degrees) {
    return degrees == 0 ? v : turnZ(v, degrees);
}
inline const Transform* parentOf(const Transform& t) {
    GameObject* p = t.gameObject().parent();
    return p ? &p->transform() : nullptr;
}
}  // namespace

// Nearly every object is a root or one level under one, so the walks take
// those two cases without a call per level, which costs more than the
// arithmetic. A point and a scale asked in one call equal the two asked
// apart (the transform tests hold that at every depth).

Vec3 Transform::lossyScale() const {
    const Transform* p = parentOf(*this);
    if (!p) return localScale_;
    // Scales combine from the root down: (root * child) * grandchild.
    const Transform* pp = parentOf(*p);
    return scaled(pp ? p->lossyScale() : p->localScale_, localScale_);
}

float Transform::worldRotationZ() const {
    const Transform* p = parentOf(*this);
    return (p ? p->worldRotationZ() : 0.0f) + localEuler_.z;
}

void Transform::setWorldRotationZ(float degrees) {
    const Transform* p = parentOf(*this);
    assign(localEuler_.z, degrees - (p ? p->worldRotationZ() : 0.0f));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    for (const Transform* t = this; t; t = parentOf(*t))
        local = t->toParent(local);
    return local;
}

Vec3 Transform::transformPoint(Vec3 local, Vec3& lossyScaleOut) const {
    // A root's child, which most colliders are, in one go.
    const Transform* p = parentOf(*this);
    if (p && !parentOf(*p)) {
        lossyScaleOut = scaled(p->localScale_, localScale_);
        return p->toParent(toParent(local));
    }
    lossyScaleOut = lossyScale();
    return transformPoint(local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // Applied from the root down; a root or its child without a recursion.
    const Transform* p = parentOf(*this);
    if (!p) return parentToLocal(world);
    const Transform* pp = parentOf(*p);
    return parentToLocal(pp ? p->inverseTransformPoint(world) : p->parentToLocal(world));
}

Vec3 Transform::rotatedZ(Vec3 v, float degrees) {
    return rotateZ(v, degrees);
}

void Transform::reportChange() {
    owner_->notePlacementChanged();
}

}  // namespace platform
