// The orthographic camera of the world. Its object's position is the centre
// of the view; orthographicSize is half the view's height in world units.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Camera final : public Behaviour<Camera> {
  public:
    float orthographicSize = 5;
    Color backgroundColor = Color::rgb(30, 30, 46);

    // Screen points are in pixels from the lower-left corner of the screen.
    Vec2 worldToScreen(Vec3 world, Vec2 screenSize) const;
    Vec3 screenToWorld(Vec2 screen, Vec2 screenSize) const;
    // Half the view's width and height in world units.
    Vec2 halfExtents(Vec2 screenSize) const;

    // The first live camera of the world, or nullptr.
    static Camera* main(World& world);
};

}  // namespace platform
