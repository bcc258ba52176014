// Circle colliders and bodies of the 2D physics layer.
//
// A CircleCollider2D on an object makes it take part in physics: solid
// colliders report contacts with each other, trigger colliders report
// overlaps; neither pushes anything, and each stays where the game puts it. The radius follows the object's world scale (radius x the larger
// of the x and y scale). The object's layer (0..31) is the collider's
// category; queries pass a mask of layers.
//
// Events need a moving body on at least one side: two colliders on objects
// without a Rigidbody2D never report anything to each other (a field of food
// dots would otherwise test every dot against every other at every step).
// A trigger reports to any collider it overlaps; two solids report contacts.
//
// The game moves objects by setting their transforms; the physics layer
// reads the ones that changed before each step (the shape's setters tell it
// of their changes too). A hidden object, or a disabled collider,
// takes part in no event and no query from that moment on; an object being
// destroyed leaves at the next step. docs/physics.md explains the body model.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class PhysicsWorld2D;

using LayerMask = uint32_t;
constexpr LayerMask layerBit(int layer) {
    return LayerMask(1) << layer;
}
constexpr LayerMask kAllLayers = ~LayerMask(0);

// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 center, extents;  // extents: half the size
    Vec2 min() const { return center - extents; }
    Vec2 max() const { return center + extents; }
    bool contains(Vec2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x &&
               p.y >= center.y - extents.y && p.y <= center.y + extents.y;
    }
};

class Collider2D : public Component {
  public:
    Collider2D() = default;
    // A copy (a clone of the object) is a collider of its own, not yet known
    // to any physics world.
    Collider2D(const Collider2D& other)
        : Component(other), isTrigger_(other.isTrigger_), offset_(other.offset_) {}

    // Setters, so that the physics hears of the change (it reads a collider
    // again only when something about it changed).
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Of the centre, in the object's local axes.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);

    // The collider's world box; empty (zero extents at the object) when it
    // takes part in nothing.
    virtual Bounds2D bounds() const = 0;
    bool boundsContain(Vec2 point) const { return bounds().contains(point); }
    // True while the collider is enabled on an object that is shown and not
    // being destroyed.
    bool participating() const;

    // Internal: the physics world's slot for this collider, -1 while it has
    // none.
    int32_t proxy = -1;

  protected:
    void shapeChanged();

  private:
    bool isTrigger_ = false;
    Vec2 offset_;
};

class CircleCollider2D final : public Behaviour<CircleCollider2D, Collider2D> {
  public:
    // Before the object's scale.
    float radius() const { return radius_; }
    void setRadius(float radius);

    // The radius after the object's world scale.
    float worldRadius() const;
    Vec2 worldCenter() const;
    Bounds2D bounds() const override;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    float radius_ = 0.5f;
};

// Marks a collider's object as a body: one the game moves all the time
// (read at every step without being told) and whose overlaps report. Objects
// without one are static: placed by the scene or moved now and then by the
// game, which tells the physics through the placement journal.
class Rigidbody2D final : public Behaviour<Rigidbody2D> {
  public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform
