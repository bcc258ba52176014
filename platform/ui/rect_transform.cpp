/*
 * Works out rectangles on demand from the parent's, storing beyond the layout fields only the
 * parent rectangle last placed in. Sizes come down the hierarchy: rect() asks parentRect(), which
 * asks the parent's rect(), until an object without a RectTransform, or the root, ends the
 * recursion. Positions stay in the Transform, and anchorReference() converts between them and
 * anchored positions. setAnchoredPosition() and followParent() both end in rememberParent(), whose
 * record tells the next followParent() how far to move the element.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"

namespace platform {

// Compares before storing, so setting an equal value does not cause another layout pass.
void RectTransform::assign(Vec2& field, Vec2 value) {
    if (!(field == value) && attached()) world().noteLayoutChanged();
    field = value;
}

Rect RectTransform::rect() const {
    return rectIn(parentRect());
}

Rect RectTransform::rectIn(const Rect& parent) const {
    // Anchors 0 to 1 in a parent 200 wide with a sizeDelta of -20 give a width of 180; a pivot of
    // 0.5 then puts x at -90.
    Vec2 size{(anchorMax_.x - anchorMin_.x) * parent.width + sizeDelta_.x,
              (anchorMax_.y - anchorMin_.y) * parent.height + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::parentRect() const {
    GameObject* parent = gameObject().parent();
    if (!parent) return {0, 0, screenOf(world()).size().x, screenOf(world()).size().y};
    if (auto* rt = parent->getComponent<RectTransform>()) return rt->rect();
    // A canvas whose scene gave it no RectTransform yet (it adds one when it
    // wakes): the rectangle it will have, so a scene being built lays out
    // against the right size.
    if (auto* canvas = parent->getComponent<Canvas>())
        return canvas->rectFor(screenOf(world()).size());
    return {};
}

Vec2 RectTransform::anchorReference(const Rect& parent) const {
    Vec2 lo = parent.min() + Vec2{anchorMin_.x * parent.width, anchorMin_.y * parent.height};
    Vec2 hi = parent.min() + Vec2{anchorMax_.x * parent.width, anchorMax_.y * parent.height};
    return {lerp(lo.x, hi.x, pivot_.x), lerp(lo.y, hi.y, pivot_.y)};
}

Vec2 RectTransform::anchoredPosition() const {
    return transform().localPosition().xy() - anchorReference(parentRect());
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    Rect parent = parentRect();
    Vec3 local = transform().localPosition();
    transform().setLocalPosition(Vec3{anchorReference(parent) + p, local.z});
    // Without this, the next followParent() would add the shift from an older parent rectangle to
    // a position already right for this one.
    rememberParent(parent);
}

void RectTransform::setAnchors(Vec2 anchor, Vec2 pivotPoint) {
    // Read first: the setters leave the local position alone, so afterwards it would be measured
    // from the new reference.
    Vec2 kept = anchoredPosition();
    setAnchorMin(anchor);
    setAnchorMax(anchor);
    setPivot(pivotPoint);
    setAnchoredPosition(kept);
}

void RectTransform::stretchToParent() {
    setAnchorMin({0, 0});
    setAnchorMax({1, 1});
    setSizeDelta({0, 0});
    setAnchoredPosition({0, 0});
}

Rect RectTransform::worldRect() const {
    Rect r = rect();
    const Transform& t = transform();
    Vec2 corners[4] = {t.transformPoint({r.x, r.y, 0}).xy(),
                       t.transformPoint({r.x + r.width, r.y, 0}).xy(),
                       t.transformPoint({r.x, r.y + r.height, 0}).xy(),
                       t.transformPoint({r.x + r.width, r.y + r.height, 0}).xy()};
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::rememberParent(const Rect& parent) {
    GameObject* p = gameObject().parent();
    // Tells a first placement apart from a root, whose parent id is empty too.
    placed_ = true;
    placedParent_ = p ? p->entityId() : EntityId{};
    placedIn_ = parent;
}

void RectTransform::followParent() {
    followParent(parentRect());
}

void RectTransform::followParent(const Rect& parent) {
    GameObject* p = gameObject().parent();
    EntityId parentId = p ? p->entityId() : EntityId{};
    // A new parent (a clone placed elsewhere, a reparent) keeps the local
    // position as Transform does; only a resize of the same parent moves it.
    if (placed_ && placedParent_ == parentId && !(placedIn_ == parent)) {
        // Both references use the current anchors, so only the parent's change counts. With the
        // anchor at the right edge of a centred parent growing from 200 to 300 wide, the reference
        // goes from 100 to 150 and the element moves by 50.
        Vec2 moved = anchorReference(parent) - anchorReference(placedIn_);
        transform().setLocalPosition(transform().localPosition() + Vec3{moved, 0});
    }
    rememberParent(parent);
}

bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                        const Camera* camera, Vec2& local) {
    const Transform& t = rect.transform();
    Vec3 scale = t.lossyScale();
    if (!(std::isfinite(scale.x) && std::isfinite(scale.y)) || scale.x == 0 || scale.y == 0)
        return false;
    Vec3 worldPoint{screenPoint, 0};
    bool overlay = false;
    // Starts at the rectangle's own object, so the canvas's own rectangle counts as overlay too.
    for (GameObject* o = &rect.gameObject(); o && !overlay; o = o->parent())
        overlay = o->getComponent<Canvas>() != nullptr;
    if (camera && !overlay) {
        Vec2 screen = screenOf(rect.world()).size();
        if (screen.x <= 0 || screen.y <= 0 || camera->orthographicSize <= 0) return false;
        worldPoint = camera->screenToWorld(screenPoint, screen);
    }
    local = t.inverseTransformPoint(worldPoint).xy();
    // `local` is already written when this gives false, so callers must go by the result.
    return std::isfinite(local.x) && std::isfinite(local.y);
}

}  // namespace platform
