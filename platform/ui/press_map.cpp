#include "platform/ui/press_map.h"

#include <cmath>

#include "platform/core/assert.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace platform {
namespace {

bool usableScale(Vec3 s) {
    return std::isfinite(s.x) && std::isfinite(s.y) && s.x != 0 && s.y != 0;
}

}  // namespace

const PressMap::Tree& PressMap::treeOf(World& world, const Canvas& canvas) {
    const Vec2 screen = screenOf(world).size();
    if (builtAt_ != world.layoutVersion() || !(builtFor_ == screen)) {
        trees_.clear();
        elements_.clear();
        graphics_.clear();
        builtAt_ = world.layoutVersion();
        builtFor_ = screen;
    }
    for (const Tree& t : trees_)
        if (t.canvas == &canvas) return t;
    const int32_t begin = int32_t(elements_.size());
    GameObject& root = canvas.gameObject();
    const auto* rt = root.getComponent<RectTransform>();
    add(root, -1, rt ? rt->parentRect() : Rect{}, screen);
    trees_.push_back({&canvas, begin, int32_t(elements_.size())});
    // Rows for a full group of points on each element, made with the tree:
    // a tree only grows the rows when it is larger than any before it.
    const size_t count = elements_.size() - size_t(begin);
    if (points_.size() < count * kPointsAtOnce) points_.resize(count * kPointsAtOnce);
    if (scales_.size() < count) scales_.resize(count);
    return trees_.back();
}

// The same rectangles RectTransform::rect() gives, handed down instead of
// asked for from below.
void PressMap::add(GameObject& o, int32_t parent, const Rect& parentRect, Vec2 screen) {
    const int32_t at = int32_t(elements_.size());
    Element e{&o, parent, 0, false, {}, uint32_t(graphics_.size()), 0, 0};
    for (const auto& c : o.components())
        if (auto* g = detail::componentAs<Graphic>(*c)) graphics_.push_back(g);
    e.graphicsEnd = uint32_t(graphics_.size());
    if (const auto* rt = o.getComponent<RectTransform>()) {
        e.hasRect = true;
        e.rect = rt->rectIn(parentRect);
    } else if (const auto* canvas = o.getComponent<Canvas>()) {
        e.rect = canvas->rectFor(screen);
    }
    elements_.push_back(e);
    const Rect offered = e.rect;
    for (GameObject* child : o.children())
        add(*child, at, offered, screen);
    elements_[size_t(at)].subtreeEnd = int32_t(elements_.size());
    elements_[size_t(at)].subtreeGraphicsEnd = uint32_t(graphics_.size());
}

namespace {
bool anyCatches(const std::vector<Graphic*>& graphics, uint32_t begin, uint32_t end) {
    for (uint32_t g = begin; g < end; ++g)
        if (graphics[g]->enabled() && graphics[g]->raycastTarget) return true;
    return false;
}
}  // namespace

bool PressMap::catchesPresses(const Element& e) const {
    return anyCatches(graphics_, e.graphicsBegin, e.graphicsEnd);
}

// The tree was flattened in pre-order, so a subtree's graphics are one run
// of the list. Labels, panels and icons that let presses through make up
// most of a screen: their subtrees are passed over without carrying the
// points down through them.
bool PressMap::subtreeMayCatch(const Element& e) const {
    return anyCatches(graphics_, e.graphicsBegin, e.subtreeGraphicsEnd);
}

// Each point is carried down in every element's local space, one step per
// level, as Transform::inverseTransformPoint carries it from the root; the
// scale combines from the root down as lossyScale does. So every answer is
// what asking each element would give.
void PressMap::raycast(World& world, const Canvas& canvas, std::span<const Vec2> points,
                       std::span<GameObject* const> done, std::span<GameObject*> hits) {
    const Tree& tree = treeOf(world, canvas);
    const size_t n = points.size();
    SPIN_ASSERT(n <= kPointsAtOnce,
                "a raycast takes at most kPointsAtOnce points: ask in groups of that many");

    const GameObject* above = canvas.gameObject().parent();
    aboveRoot_.clear();
    for (Vec2 p : points)
        aboveRoot_.push_back(above ? above->transform().inverseTransformPoint(Vec3{p, 0})
                                   : Vec3{p, 0});
    const Vec3 aboveScale = above ? above->transform().lossyScale() : Vec3::one();
    // One point is the usual question (a press, or a pilot seeing one
    // button); a loop of known length one costs nothing.
    if (n == 1)
        walk<1>(tree, 1, above ? &aboveScale : nullptr, done, hits);
    else
        walk<0>(tree, n, above ? &aboveScale : nullptr, done, hits);
}

template <size_t N>
void PressMap::walk(const Tree& tree, size_t pointCount, const Vec3* aboveScale,
                    std::span<GameObject* const> done, std::span<GameObject*> hits) {
    const size_t n = N ? N : pointCount;
    for (int32_t i = tree.begin; i < tree.end;) {
        const Element& e = elements_[size_t(i)];
        const GameObject& o = *e.object;
        if (!o.activeSelf() || o.isDestroyPending() || !subtreeMayCatch(e)) {
            i = e.subtreeEnd;
            continue;
        }
        const Transform& t = o.transform();
        const size_t row = size_t(i - tree.begin) * n;
        const Vec3* from = e.parent < 0 ? aboveRoot_.data()
                                        : &points_[size_t(e.parent - tree.begin) * n];
        for (size_t k = 0; k < n; ++k)
            points_[row + k] = t.parentToLocal(from[k]);
        const Vec3 scale =
            e.parent >= 0 ? scaled(scales_[size_t(e.parent - tree.begin)], t.localScale())
            : aboveScale  ? scaled(*aboveScale, t.localScale())
                          : t.localScale();
        scales_[size_t(i - tree.begin)] = scale;
        if (e.hasRect && catchesPresses(e) && usableScale(scale))
            for (size_t k = 0; k < n; ++k) {
                const Vec2 local = points_[row + k].xy();
                if (!done[k] && std::isfinite(local.x) && std::isfinite(local.y) &&
                    e.rect.contains(local))
                    hits[k] = e.object;
            }
        ++i;
    }
}

}  // namespace platform
