// Layout of UI elements: a rectangle placed in its parent's rectangle by
// anchors and a pivot.
//
// Positions live in the object's Transform, as for every object: the local
// position is the pivot's offset from the parent rectangle's pivot. The
// anchored position is the same place measured from the anchor reference
// point instead, so tweens of the local position and layout by anchors are
// two views of one value. A Canvas at the root makes world coordinates
// screen pixels (lower-left origin).
//
// Because the local position is what is stored, a parent that changes size
// (the canvas after a window resize) would leave corner-anchored children
// behind. Each rectangle therefore remembers the parent rectangle it was
// last placed in, and the canvas's layout pass moves it by as much as its
// anchor reference moved: the anchored position is what survives a resize,
// as layout code expects. That pass runs only when a rectangle, the
// hierarchy or the screen changed (Canvas::layout).
#pragma once

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/math.h"

namespace platform {

class Camera;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    Vec2 size() const { return {width, height}; }
    bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

class RectTransform final : public Behaviour<RectTransform> {
  public:
    // Set through setters, so that the canvases hear of the change (World::
    // noteLayoutChanged) and lay out again only then.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    // Size beyond what the anchors span (the whole size when anchors meet).
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 v) { assign(anchorMin_, v); }
    void setAnchorMax(Vec2 v) { assign(anchorMax_, v); }
    void setPivot(Vec2 v) { assign(pivot_, v); }
    void setSizeDelta(Vec2 v) { assign(sizeDelta_, v); }

    // The rectangle in local units, relative to the pivot.
    Rect rect() const;
    // The same inside a parent rectangle the caller already knows (what
    // parentRect() gives), which spares the walk up the parents.
    Rect rectIn(const Rect& parent) const;
    Vec2 size() const { return rect().size(); }
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    // Sets anchors and pivot together, the way layout code usually wants;
    // the anchored position is kept, so the element moves with its anchors.
    void setAnchors(Vec2 anchor, Vec2 pivotPoint);
    // Anchors at the parent's corners, no extra size, no offset.
    void stretchToParent();

    // The parent's rectangle in the parent's local units: the parent's own
    // rectangle; a canvas's screen-sized rectangle; a point at the parent's
    // origin for a parent without one; the screen ({0, 0, w, h}) for a root.
    Rect parentRect() const;
    // The rectangle's corners in world units (screen pixels under a canvas):
    // the bounds of the four corners, so it also holds for rotated elements.
    Rect worldRect() const;

    // Follows a change of the parent's rectangle since this element was
    // last placed (see the top of this file). The canvas calls it, parents
    // first, on every layout pass.
    void followParent();
    // The same with the parent's rectangle already known (see rectIn).
    void followParent(const Rect& parent);

  private:
    void assign(Vec2& field, Vec2 value);
    Vec2 anchorReference(const Rect& parent) const;
    void rememberParent(const Rect& parent);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};

    bool placed_ = false;
    EntityId placedParent_;
    Rect placedIn_;
};

// The screen point (pixels from the lower-left) in the rectangle's local
// space, relative to its pivot. `camera` is the press camera: under a canvas
// (always drawn as an overlay) it plays no part, since the world there is
// the screen; a rectangle outside any canvas is seen through it. False when
// the point cannot be projected (a rectangle scaled to nothing, a camera
// with no view).
bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                        const Camera* camera, Vec2& local);

}  // namespace platform
