// Sizes a camera's view for the screen's shape: the view is viewHalfHeight
// high, unless that would leave less than minHalfWidth on either side of the
// centre, as on a phone held upright, where the view grows taller instead.
// The size depends on the screen alone, never on what the camera follows.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {
class Camera;
class World;
}  // namespace platform

namespace game::uikit {

class FitCamera final : public platform::Behaviour<FitCamera> {
  public:
    float viewHalfHeight = 5;
    float minHalfWidth = 0;

    void start() override;
    // The screen can change shape at any frame (a turned phone, a resized
    // window).
    void update() override;

  private:
    void fit();
};

// A scene's main camera, ten units in front of the arena, its view fitted
// to the screen by a FitCamera.
platform::Camera& addFittedCamera(platform::World& world, float viewHalfHeight, float minHalfWidth,
                                  platform::Color background);

// Half the view's height for a screen, world units.
float fittingViewSize(platform::Vec2 screenSize, float viewHalfHeight, float minHalfWidth);

}  // namespace game::uikit
