// A window backend that skips frames which would draw what the window
// already shows: still frames cost no drawing, every change is drawn, and
// a page that covers the whole window hides what moves behind it.
#include <gtest/gtest.h>

#include "platform/render/sprite_renderer.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/graphic.h"
#include "tests/platform/sdl/sdl_fixture.h"

namespace {

using namespace platform;

class StillFrames : public spintest::SdlBackendFixture {
  protected:
    void SetUp() override {
        SdlBackendFixture::SetUp();
        backend.reset();
        SdlBackendConfig config;
        config.keepLastFrame = true;
        config.skipUnchangedFrames = true;
        backend = std::make_unique<SdlBackend>(world, config);
        ASSERT_TRUE(backend->ok()) << backend->error();
    }
    int drawCalls() const { return backend->lastFrameStats().geometryCalls; }
    bool isRed(int x, int y) const {
        const Rgba8 p = pixel(x, y);
        return p.r > 240 && p.g < 20 && p.b < 20;
    }
};

TEST_F(StillFrames, AStillFrameIsNotDrawnAgainAndEveryChangeIs) {
    SpriteRenderer& sprite = addSprite(solidSprite({255, 0, 0, 255}, "still-red"), {3, 2});
    frame();
    EXPECT_GT(drawCalls(), 0);
    EXPECT_TRUE(isRed(worldX(3), worldY(2)));

    frame();
    frame();
    EXPECT_EQ(drawCalls(), 0) << "nothing changed, so nothing is drawn";
    EXPECT_TRUE(isRed(worldX(3), worldY(2))) << "the last frame shown is still the one kept";

    sprite.transform().setLocalPosition({-3, 2, 0});
    frame();
    EXPECT_GT(drawCalls(), 0);
    EXPECT_TRUE(isRed(worldX(-3), worldY(2)));
    EXPECT_FALSE(isRed(worldX(3), worldY(2)));

    camera()->backgroundColor = Color{0, 0, 1, 1};  // a change of background alone
    frame();
    EXPECT_GT(drawCalls(), 0);
    EXPECT_EQ(pixel(5, 5).b, 255);

    backend->setFullscreen(false);  // the window asks to be drawn again
    frame();
    EXPECT_GT(drawCalls(), 0);
}

TEST_F(StillFrames, APageOverTheWholeWindowHidesWhatMovesBehindIt) {
    SpriteRenderer& behind = addSprite(whiteSprite(), {0, 0});
    GameObject& canvas = addCanvas();
    GameObject& page = addElement(canvas, {0, 0}, {4000, 4000});  // past every edge
    auto* image = page.addComponent<Image>();
    image->sprite = whiteSprite();
    image->tint = Color{1, 0, 0, 1};
    frame();
    frame();  // the window's first events (shown, exposed) ask for a redraw
    EXPECT_TRUE(isRed(640, 360));

    behind.transform().setLocalPosition({1, 1, 0});
    frame();
    EXPECT_EQ(drawCalls(), 0);

    image->tint = Color{1, 0, 0, 0.5f};  // see-through: what is behind shows and counts
    frame();
    EXPECT_GT(drawCalls(), 0);
    behind.transform().setLocalPosition({2, 1, 0});
    frame();
    EXPECT_GT(drawCalls(), 0);
}

}  // namespace
