// Position, rotation and scale of a scene object, local to its parent.
//
// The engine is planar: world values compose the parents' z rotation,
// component-wise scale and offsets. X and Y Euler angles are kept for scene
// authors (and tweens) but do not bend the plane.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace platform {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        ++version_;
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        ++version_;
    }
    void setLocalScale(float s) { setLocalScale(Vec3{s, s, s}); }
    // Degrees, applied in the object's local axes.
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e) {
        localEuler_ = e;
        ++version_;
    }

    Vec3 position() const;
    void setPosition(Vec3 world);
    // Accumulated scale through the parents.
    Vec3 lossyScale() const;
    // World rotation about z, in degrees.
    float worldRotationZ() const;
    void setWorldRotationZ(float degrees);

    // Maps between this object's local space and the world.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    GameObject& gameObject() const { return *owner_; }

    // Moves on with every change of the local values, so that a reader that
    // keeps what it computed from them (the physics' collider sync) can tell
    // that nothing changed without computing it again.
    uint32_t version() const { return version_; }

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_;
    Vec3 localPosition_;
    Vec3 localScale_ = Vec3::one();
    Vec3 localEuler_;
    uint32_t version_ = 0;
};

}  // namespace platform
