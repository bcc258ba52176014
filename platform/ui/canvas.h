// The root of a UI tree, drawn over the world in screen space. It scales
// its tree from a reference resolution to the screen, blending between
// matching the width and matching the height, so a layout made for 1920 x
// 1080 holds on any screen.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Canvas : public Behaviour<Canvas> {
  public:
    Vec2 referenceResolution{1920, 1080};
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.5f;
    // Higher orders draw on top and receive pointer presses first.
    int sortingOrder = 0;

    float scaleFactor() const { return scale_; }
    // Places the canvas on the screen: its object's position becomes the
    // screen's centre and its scale the scale factor.
    void layout(Vec2 screenSize);

    void awake() override;
    void update() override;

  private:
    float scale_ = 1;
};

// Lays out every live canvas of the world for the current screen size.
void layoutCanvases(World& world);

}  // namespace platform
