#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gui.h"
#include "platform/render/screen.h"

namespace platform {

Screen& screenOf(World& world) {
    if (auto* s = world.findService<Screen>()) return *s;
    return world.addService<Screen>();
}

Gui& guiOf(World& world) {
    if (auto* g = world.findService<Gui>()) return *g;
    return world.addService<Gui>();
}

Camera* Camera::main(World& world) {
    return world.findObjectOfType<Camera>();
}

Vec2 Camera::halfExtents(Vec2 screenSize) const {
    float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 16.0f / 9.0f;
    return {orthographicSize * aspect, orthographicSize};
}

Vec2 Camera::worldToScreen(Vec3 world, Vec2 screenSize) const {
    Vec2 half = halfExtents(screenSize);
    Vec3 c = transform().position();
    return {(world.x - c.x + half.x) / (2 * half.x) * screenSize.x,
            (world.y - c.y + half.y) / (2 * half.y) * screenSize.y};
}

Vec3 Camera::screenToWorld(Vec2 screen, Vec2 screenSize) const {
    Vec2 half = halfExtents(screenSize);
    Vec3 c = transform().position();
    return {c.x - half.x + screen.x / screenSize.x * 2 * half.x,
            c.y - half.y + screen.y / screenSize.y * 2 * half.y, 0};
}

}  // namespace platform
