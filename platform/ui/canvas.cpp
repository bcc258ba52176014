#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/portable_math.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {
// What RectTransform::parentRect gives a child of `obj` (`rt`: obj's own).
Rect rectOfferedBy(const GameObject& obj, const RectTransform* rt, const Rect& objParentRect,
                   Vec2 screen) {
    if (rt) return rt->rectIn(objParentRect);
    if (auto* canvas = obj.getComponent<Canvas>()) return canvas->rectFor(screen);
    return {};
}

// Parents first: a child compares itself with its parent's new rectangle.
// Each rectangle is handed down once: asking every element for its parent's
// rectangle walks up to the canvas each time, which made a deep menu's
// layout cost grow with the square of its depth. Each element's
// RectTransform is looked up once, and an element without children offers
// its rectangle to no one.
void followParents(GameObject& obj, const Rect& objRect, Vec2 screen) {
    for (GameObject* child : obj.children()) {
        auto* rt = child->getComponent<RectTransform>();
        if (rt) rt->followParent(objRect);
        if (!child->children().empty())
            followParents(*child, rectOfferedBy(*child, rt, objRect, screen), screen);
    }
}
}  // namespace

float canvasScaleFactor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight) {
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return 1;
    const double logWidth = portable::log2(screenSize.x / referenceResolution.x);
    const double logHeight = portable::log2(screenSize.y / referenceResolution.y);
    const double t = clamp01(matchWidthOrHeight);
    return static_cast<float>(portable::exp2(logWidth + (logHeight - logWidth) * t));
}

Rect Canvas::rectFor(Vec2 screenSize) const {
    Vec2 size = screenSize / canvasScaleFactor(screenSize, referenceResolution, matchWidthOrHeight);
    return {-size.x / 2, -size.y / 2, size.x, size.y};
}

bool Canvas::nested() const {
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return true;
    return false;
}

void Canvas::layout(Vec2 screenSize) {
    // The canvases ran a whole pass every frame while their rectangles
    // change only at a scene's build, a resize or a reparent: now a pass
    // runs when one of those happened.
    const Vec2 screen = screenOf(world()).size();
    LaidOutFor now{world().layoutVersion(), screenSize, screen, referenceResolution,
                   matchWidthOrHeight};
    if (now == laidOutFor_) return;
    if (!nested()) {
        scale_ = canvasScaleFactor(screenSize, referenceResolution, matchWidthOrHeight);
        if (auto* rt = gameObject().getComponent<RectTransform>()) {
            rt->setAnchorMin({0.5f, 0.5f});
            rt->setAnchorMax({0.5f, 0.5f});
            rt->setPivot({0.5f, 0.5f});
            rt->setSizeDelta(screenSize / scale_);
            rt->followParent();  // only to record the screen; the position is set next
        }
        Transform& t = transform();
        t.setPosition(Vec3{screenSize / 2, 0});
        t.setLocalScale(Vec3{scale_, scale_, 1});
        const RectTransform* rt = gameObject().getComponent<RectTransform>();
        followParents(gameObject(),
                      rectOfferedBy(gameObject(), rt, rt ? rt->parentRect() : Rect{}, screen),
                      screen);
    }
    // What the pass itself changed (the canvas's own size) is part of it.
    now.layoutVersion = world().layoutVersion();
    laidOutFor_ = now;
}

void Canvas::awake() {
    if (!gameObject().getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
    layout(screenOf(world()).size());
}

void Canvas::update() {
    layout(screenOf(world()).size());
}

void layoutCanvases(World& world, std::vector<Canvas*>& scratch) {
    world.findObjectsOfType(scratch);
    Vec2 screen = screenOf(world).size();
    for (Canvas* c : scratch)
        c->layout(screen);
}

void canvasesInDrawOrder(World& world, std::vector<Canvas*>& out) {
    world.findObjectsOfType(out);
    out.erase(std::remove_if(out.begin(), out.end(), [](const Canvas* c) { return c->nested(); }),
              out.end());
    // findObjectsOfType lists them in creation order, which a stable sort
    // keeps for ties. An insertion sort is stable without the scratch memory
    // std::stable_sort allocates every frame, and there are only a few.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j)
            std::swap(out[j - 1], out[j]);
}

}  // namespace platform
