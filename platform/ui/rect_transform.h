// Layout of UI elements: a rectangle placed in its parent's rectangle by
// anchors and a pivot.
//
// Positions live in the object's Transform, as for every object: the local
// position is the pivot's offset from the parent rectangle's pivot. The
// anchored position is the same place measured from the anchor reference
// point instead, so tweens of the local position and layout by anchors are
// two views of one value. A Canvas at the root makes world coordinates
// screen pixels (lower-left origin).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Camera;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

class RectTransform : public Behaviour<RectTransform> {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // Size beyond what the anchors span (the whole size when anchors meet).
    Vec2 sizeDelta{100, 100};

    // The rectangle in local units, relative to the pivot.
    Rect rect() const;
    Vec2 size() const {
        Rect r = rect();
        return {r.width, r.height};
    }
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    // Sets anchors and pivot together, the way layout code usually wants.
    void setAnchors(Vec2 anchor, Vec2 pivotPoint);
    void stretchToParent();

    // The parent's rectangle (the screen's size for a root).
    Rect parentRect() const;
    // The rectangle's corners in world units (screen pixels under a canvas).
    Rect worldRect() const;
};

// The screen point (pixels from the lower-left) in the rectangle's local
// space. `camera` is the press camera; overlay canvases pass nullptr. False
// when the point cannot be projected (a rectangle scaled to nothing).
bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                        const Camera* camera, Vec2& local);

}  // namespace platform
