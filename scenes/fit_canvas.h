// Keeps the whole reference rectangle of a canvas on screen, whatever the
// screen's shape: a screen wider than the reference matches its height, a
// narrower one (a phone held upright) its width. The canvas's own blend of
// the two would push controls placed near the reference's edges, such as
// the joystick and the shop's arrows, off a tall screen.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {
class Canvas;
class GameObject;
}  // namespace platform

namespace game::uikit {

class FitCanvas final : public platform::Behaviour<FitCanvas> {
  public:
    void awake() override;
    // The screen can change shape at any frame (a turned phone, a resized
    // window).
    void update() override;

  private:
    void fit();
};

// 1 (match the height) when the screen is at least as wide as the reference
// for its height, else 0 (match the width).
float fittingMatch(platform::Vec2 screenSize, platform::Vec2 referenceResolution);

// Adds a canvas with its reference and the fitting that keeps it on screen.
platform::Canvas& addFittedCanvas(platform::GameObject& obj, platform::Vec2 referenceResolution);

}  // namespace game::uikit
