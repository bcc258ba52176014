/*
 * Finds a world's screen, GUI and camera, and converts points between world and screen. Both
 * conversions centre the view from halfExtents on the camera's position and ignore its rotation;
 * screen y grows upwards from the bottom edge.
 */
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gui.h"
#include "platform/render/screen.h"

namespace platform {

Screen& screenOf(World& world) {
    return world.findOrAddService<Screen>();
}

Gui& guiOf(World& world) {
    return world.findOrAddService<Gui>();
}

Camera* Camera::main(World& world) {
    return world.findObjectOfType<Camera>();
}

// orthographicSize is half the view's height in world units: 5 on a 1920 x 1080 screen gives about
// 8.89 by 5. A zero height falls back to 16:9 instead of dividing by zero.
Vec2 Camera::halfExtents(Vec2 screenSize) const {
    float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 16.0f / 9.0f;
    return {orthographicSize * aspect, orthographicSize};
}

Vec2 Camera::worldToScreen(Vec3 world, Vec2 screenSize) const {
    Vec2 half = halfExtents(screenSize);
    Vec3 c = transform().position();
    // A view without extent would divide by zero below, so every point lands mid-screen.
    if (half.x <= 0 || half.y <= 0) return screenSize / 2;
    return {(world.x - c.x + half.x) / (2 * half.x) * screenSize.x,
            (world.y - c.y + half.y) / (2 * half.y) * screenSize.y};
}

Vec3 Camera::screenToWorld(Vec2 screen, Vec2 screenSize) const {
    Vec2 half = halfExtents(screenSize);
    Vec3 c = transform().position();
    // A minimised window reports a zero size: every point is the centre.
    if (screenSize.x <= 0 || screenSize.y <= 0) return {c.x, c.y, 0};
    return {c.x - half.x + screen.x / screenSize.x * 2 * half.x,
            c.y - half.y + screen.y / screenSize.y * 2 * half.y, 0};
}

}  // namespace platform
