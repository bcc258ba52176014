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
    void setLocalPosition(Vec3 p) { assign(localPosition_, p); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { assign(localScale_, s); }
    void setLocalScale(float s) { setLocalScale(Vec3{s, s, s}); }
    // Degrees, applied in the object's local axes.
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e) { assign(localEuler_, e); }

    // Inline, in game_object.h: asked millions of times a match.
    inline Vec3 position() const;
    inline void setPosition(Vec3 world);
    // Accumulated scale through the parents.
    Vec3 lossyScale() const;
    // World rotation about z, in degrees.
    float worldRotationZ() const;
    void setWorldRotationZ(float degrees);

    // Maps between this object's local space and the world.
    Vec3 transformPoint(Vec3 local) const;
    // transformPoint(local) and lossyScale() in one walk up the parents.
    Vec3 transformPoint(Vec3 local, Vec3& lossyScaleOut) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    // One step of inverseTransformPoint: a point in the parent's space into
    // this object's, for walks down a tree that carry the point along (inline:
    // a raycast takes it for every element it passes).
    Vec3 parentToLocal(Vec3 inParent) const {
        Vec3 v = inParent - localPosition_;
        if (localEuler_.z != 0) v = rotatedZ(v, -localEuler_.z);
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
    }

    GameObject& gameObject() const { return *owner_; }

    // Marks set by a reader that keeps what it computed from the object's
    // place (the physics, for its colliders). While any is set, every change
    // of the local values lists the object in its world's placement journal
    // (GameObject::notePlacementChanged), so that the reader visits only what
    // changed. What each bit means is the reader's.
    uint8_t watchBits() const { return watchBits_; }
    void addWatchBits(uint8_t bits) { watchBits_ |= bits; }
    void removeWatchBits(uint8_t bits) { watchBits_ &= uint8_t(~bits); }
    // The two bits the engine itself takes, for components asleep until
    // their object moves (Component::sleepUntilMoved): one on the sleeper's
    // object, one on each object above it. The others are the readers'.
    static constexpr uint8_t kSleeperHere = 0x40, kSleeperBelow = 0x80;
    static constexpr uint8_t kSleeperBits = kSleeperHere | kSleeperBelow;
    // A number the reader keeps beside its marks, read with them at no cost
    // (the physics: which of its colliders the object carries). Not copied
    // with the object, as the marks are not.
    int32_t watcherNote() const { return watcherNote_; }
    void setWatcherNote(int32_t note) { watcherNote_ = note; }

  private:
    friend class GameObject;
    friend class World;
    // A value set again unchanged reports nothing: a pickup easing onto its
    // target keeps setting the place it has reached.
    template <class V>
    void assign(V& field, V value) {
        if (watchBits_ && !(field == value)) reportChange();
        field = value;
    }
    void reportChange();
    // One step of transformPoint: a point in this object's space into its
    // parent's. Most objects are unturned: the turn itself is out of line.
    Vec3 toParent(Vec3 local) const {
        const Vec3 s = scaled(localScale_, local);
        return localPosition_ + (localEuler_.z != 0 ? rotatedZ(s, localEuler_.z) : s);
    }
    static Vec3 rotatedZ(Vec3 v, float degrees);

    GameObject* owner_;
    Vec3 localPosition_;
    Vec3 localScale_ = Vec3::one();
    Vec3 localEuler_;
    uint8_t watchBits_ = 0;
    int32_t watcherNote_ = -1;
};

}  // namespace platform
