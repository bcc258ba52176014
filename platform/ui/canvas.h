// The root of a UI tree, drawn over the world in screen space. It scales
// its tree from a reference resolution to the screen, blending between
// matching the width and matching the height, so a layout made for 1920 x
// 1080 holds on any screen.
//
// A canvas is a root object. Laid out, its object stands at the screen's
// centre with the scale factor as its scale, and its RectTransform is the
// screen's size divided by that factor: world coordinates under a canvas
// are screen pixels from the lower-left corner, which is what lets a press
// point be used as a position directly. A canvas inside another canvas's
// tree is part of that tree and is not laid out on its own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class RectTransform;
struct Rect;

class Canvas final : public Behaviour<Canvas> {
  public:
    Vec2 referenceResolution{1920, 1080};
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.5f;
    // Higher orders draw on top and receive pointer presses first.
    int sortingOrder = 0;

    float scaleFactor() const { return scale_; }
    // Places the canvas on the screen: its object's position becomes the
    // screen's centre and its scale the scale factor. Then every rectangle
    // of its tree follows its parent's new size. Skipped while nothing it
    // reads has changed since the last time: the screen, the two fields
    // above, and the world's layout version (rectangles, the hierarchy).
    void layout(Vec2 screenSize);
    // The canvas's rectangle in its own units for a screen size (what its
    // RectTransform holds once laid out; usable before that).
    Rect rectFor(Vec2 screenSize) const;
    // Inside another canvas's tree.
    bool nested() const;

    void awake() override;  // adds the RectTransform if the scene gave none
    void update() override;

  private:
    struct LaidOutFor {
        uint64_t layoutVersion = 0;  // 0: never laid out
        Vec2 screenSize, worldScreen;
        Vec2 referenceResolution;
        float matchWidthOrHeight = 0;
        bool operator==(const LaidOutFor&) const = default;
    };
    float scale_ = 1;
    LaidOutFor laidOutFor_;
};

// The scale a canvas applies: the width ratio and the height ratio blended
// in log space, so that match 0.5 of a screen twice as wide and half as
// tall as the reference gives 1, not 1.25.
float canvasScaleFactor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight);

// Lays out every live root canvas of the world for the current screen size.
// `scratch` is the caller's list to find them into, kept from frame to frame
// so that the pass allocates nothing once warm.
void layoutCanvases(World& world, std::vector<Canvas*>& scratch);

// The live root canvases, bottom first: by sorting order, equal orders in
// creation order. Drawing walks it forwards and pointer presses backwards.
void canvasesInDrawOrder(World& world, std::vector<Canvas*>& out);

}  // namespace platform
