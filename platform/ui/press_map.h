// The root canvases' trees flattened for raycasts: each element in drawing
// order (the tree's pre-order) with its place in the tree, its rectangle and
// its Graphic components. A rectangle changes only with the layout (World::
// layoutVersion) or the screen, so the list is kept while both hold; a
// raycast then reads only what may change from frame to frame: whether an
// element is shown, its graphics' switches and its transform. The pilot
// raycasts every button's centre every frame, so a raycast must not walk the
// trees or look components up.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class Canvas;
class GameObject;
class Graphic;
class World;

class PressMap {
  public:
    // The most points one raycast takes: a caller with more asks in groups.
    static constexpr size_t kPointsAtOnce = 16;
    PressMap() { aboveRoot_.reserve(kPointsAtOnce); }

    // For each point (at most kPointsAtOnce) whose `done` entry is null, the topmost element of the
    // canvas's tree that catches a press there (an enabled Graphic that is a
    // raycast target, a RectTransform holding the point, a usable scale),
    // written to hits; hits is left alone where none does.
    void raycast(World& world, const Canvas& canvas, std::span<const Vec2> points,
                 std::span<GameObject* const> done, std::span<GameObject*> hits);

  private:
    struct Element {
        GameObject* object;
        int32_t parent;      // index in elements_; -1 for the canvas
        int32_t subtreeEnd;  // one past its last descendant
        bool hasRect;        // it has a RectTransform: `rect` is its rectangle
        Rect rect;           // what it offers its children (its rectangle, if any)
        uint32_t graphicsBegin, graphicsEnd;  // in graphics_
        uint32_t subtreeGraphicsEnd;          // one past its descendants' last graphic
    };
    struct Tree {
        const Canvas* canvas;
        int32_t begin, end;
    };
    const Tree& treeOf(World& world, const Canvas& canvas);
    void add(GameObject& o, int32_t parent, const Rect& parentRect, Vec2 screen);
    bool catchesPresses(const Element& e) const;
    // Whether any graphic of the element or of one below it would catch a
    // press now; a subtree without one cannot be hit, so a walk skips it.
    bool subtreeMayCatch(const Element& e) const;
    // The raycast over a tree's elements; N is the number of points when
    // known at compile time, else 0.
    template <size_t N>
    void walk(const Tree& tree, size_t pointCount, const Vec3* aboveScale,
              std::span<GameObject* const> done, std::span<GameObject*> hits);

    uint64_t builtAt_ = 0;  // the layout version the lists hold; 0: none
    Vec2 builtFor_;         // and the screen size
    std::vector<Tree> trees_;
    std::vector<Element> elements_;
    std::vector<Graphic*> graphics_;
    // Per raycast: each element's points in its own space (one row of
    // points per element of the tree) and its scale through its parents.
    std::vector<Vec3> aboveRoot_, points_, scales_;
};

}  // namespace platform
