#include "platform/core/transform.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace platform {
namespace {
Vec3 rotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
const Transform* parentOf(const Transform& t) {
    GameObject* p = t.gameObject().parent();
    return p ? &p->transform() : nullptr;
}
}  // namespace

Vec3 Transform::lossyScale() const {
    const Transform* p = parentOf(*this);
    return p ? scaled(p->lossyScale(), localScale_) : localScale_;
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
    Vec3 inParent = localPosition_ + rotateZ(scaled(localScale_, local), localEuler_.z);
    const Transform* p = parentOf(*this);
    return p ? p->transformPoint(inParent) : inParent;
}

Vec3 Transform::transformPoint(Vec3 local, Vec3& lossyScaleOut) const {
    Vec3 inParent = localPosition_ + rotateZ(scaled(localScale_, local), localEuler_.z);
    const Transform* p = parentOf(*this);
    if (!p) {
        lossyScaleOut = localScale_;
        return inParent;
    }
    Vec3 parentScale;
    const Vec3 world = p->transformPoint(inParent, parentScale);
    lossyScaleOut = scaled(parentScale, localScale_);
    return world;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* p = parentOf(*this);
    return parentToLocal(p ? p->inverseTransformPoint(world) : world);
}

Vec3 Transform::rotatedZ(Vec3 v, float degrees) {
    return rotateZ(v, degrees);
}

Vec3 Transform::position() const {
    const Transform* p = parentOf(*this);
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parentOf(*this);
    assign(localPosition_, p ? p->inverseTransformPoint(world) : world);
}

void Transform::reportChange() {
    owner_->notePlacementChanged();
}

}  // namespace platform
