// A world with the window backend on SDL's offscreen driver (ctest sets
// SDL_VIDEODRIVER=offscreen; the same runs under Xvfb), a camera, and
// helpers to build sprites and UI and to read the rendered frame back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_registry.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace spintest {

using namespace platform;

inline constexpr Color kBackground = Color::rgb(30, 60, 90);

class SdlBackendFixture : public ::testing::Test {
  protected:
    World world;
    std::unique_ptr<SdlBackend> backend;

    void SetUp() override {
        // The faces of the Debian packages the install script names; the
        // game's own font search belongs to a layer above this one.
        SdlBackendConfig config;
        config.bodyFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        config.bodyBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        config.displayFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
        config.keepLastFrame = true;
        backend = std::make_unique<SdlBackend>(world, config);
        ASSERT_TRUE(backend->ok()) << backend->error();
        ASSERT_EQ(world.backend(), backend.get());
        ASSERT_EQ(screenOf(world).width, 1280);
        ASSERT_EQ(screenOf(world).height, 720);
        Camera* camera = world.createObject("Main Camera").addComponent<Camera>();
        camera->orthographicSize = 5;  // 72 pixels per world unit on 720 rows
        camera->backgroundColor = kBackground;
    }
    void TearDown() override { backend.reset(); }

    void frame() { world.runFrame(1.0 / 60.0); }

    // A picture of this test's world.
    Sprite registerSprite(Bitmap bitmap, const char* name, float pixelsPerUnit) {
        return texturesOf(world).registerSprite(std::move(bitmap), name, pixelsPerUnit);
    }
    // One 64 x 64 texture of a plain colour: one world unit at 64 pixels per unit.
    Sprite solidSprite(Rgba8 color, const char* name) {
        return registerSprite(Bitmap(64, 64, color), name, 64);
    }
    Sprite whiteSprite() {
        if (!white_.valid()) white_ = solidSprite({255, 255, 255, 255}, "test-white");
        return white_;
    }
    Camera* camera() { return Camera::main(world); }

    // Screen pixels from the lower-left, as the game counts them.
    Rgba8 pixel(int x, int y) const {
        const Bitmap& f = backend->lastFrame();
        return f.at(x, f.height() - 1 - y);
    }
    // Where a world point is drawn (camera at the origin).
    static int worldX(float x) { return static_cast<int>(std::lround(640 + x * 72)); }
    static int worldY(float y) { return static_cast<int>(std::lround(360 + y * 72)); }

    SpriteRenderer& addSprite(const Sprite& s, Vec3 at, Color tint = {1, 1, 1, 1}, int order = 0,
                              GameObject* parent = nullptr) {
        GameObject& o = world.createObject("sprite", parent);
        o.transform().setLocalPosition(at);
        auto* r = o.addComponent<SpriteRenderer>();
        r->sprite = s;
        r->tint = tint;
        r->sortingOrder = order;
        return *r;
    }

    GameObject& addCanvas() {
        GameObject& o = world.createObject("Canvas");
        o.addComponent<Canvas>();
        return o;
    }
    // A rectangle of `size` canvas units centred at `at` from the canvas's centre.
    GameObject& addElement(GameObject& parent, Vec2 at, Vec2 size) {
        GameObject& o = world.createObject("element", &parent);
        auto* rt = o.addComponent<RectTransform>();
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(at);
        return o;
    }

  private:
    Sprite white_;
};

}  // namespace spintest
