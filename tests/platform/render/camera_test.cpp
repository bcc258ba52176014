/*
 * Tests how a camera maps between world units and screen pixels, which size a world without a
 * window reports, and which camera counts as a world's main one. Each test builds its own World.
 * The mapping test runs one camera through a table of view sizes in both directions, then through
 * a view of size zero.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/screen.h"

namespace {

using platform::Vec2;
using platform::Vec3;

TEST(Camera, WorldAndScreenPointsMapThroughTheViewSizeAndAspect) {
    struct Case {
        Vec2 screen;
        Vec3 world;
        Vec2 expected;
    };
    // Camera at (10, 5), orthographic size 5: 10 units tall, as wide as the aspect makes it.
    const Case cases[] = {
        {{1920, 1080}, {10, 5, 0}, {960, 540}},
        {{1920, 1080}, {10 + 5 * 16.0f / 9, 10, 0}, {1920, 1080}},
        {{1920, 1080}, {10 - 5 * 16.0f / 9, 0, 0}, {0, 0}},
        {{1920, 1080}, {11, 5, 0}, {960 + 108, 540}},  // 108 pixels per unit
        {{1000, 1000}, {15, 0, 0}, {1000, 0}},         // square: 5 units each side
        {{800, 1600}, {10, 7.5f, 0}, {400, 1200}},     // portrait
    };
    platform::World world;
    platform::GameObject& obj = world.createObject("Main Camera");
    auto* cam = obj.addComponent<platform::Camera>();
    obj.transform().setPosition({10, 5, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " (" << c.world.x
                                        << ", " << c.world.y << ")");
        // The view's height sets the scale: 1600 pixels over 10 units is 160 a unit, so in the
        // portrait case 2.5 units above the centre gives 800 + 400 = 1200.
        Vec2 s = cam->worldToScreen(c.world, c.screen);
        EXPECT_NEAR(s.x, c.expected.x, 1e-2f);
        EXPECT_NEAR(s.y, c.expected.y, 1e-2f);
        // Starts from the expected pixel, not from s, so an error in one direction cannot cancel
        // out in the other.
        Vec3 back = cam->screenToWorld(c.expected, c.screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
    // A minimised window: no division by zero, the view's centre.
    EXPECT_EQ(cam->screenToWorld({5, 5}, {0, 0}), Vec3(10, 5, 0));
    EXPECT_EQ(cam->worldToScreen({3, 3, 0}, {0, 0}), Vec2(0, 0));
}

TEST(Screen, HeadlessWorldsGetTheReferenceSize) {
    platform::World world;
    auto& screen = platform::screenOf(world);
    // Compares addresses: asking twice must return the same object.
    EXPECT_EQ(&screen, &platform::screenOf(world));
    EXPECT_EQ(screen.size(), Vec2(1920, 1080));
}

TEST(Camera, MainIsTheFirstLiveCamera) {
    platform::World world;
    EXPECT_EQ(platform::Camera::main(world), nullptr);
    platform::GameObject& first = world.createObject("first");
    auto* a = first.addComponent<platform::Camera>();
    auto* b = world.createObject("second").addComponent<platform::Camera>();
    EXPECT_EQ(platform::Camera::main(world), a);
    // Only the object is switched off; its camera component stays attached, yet main must skip it.
    first.setActive(false);
    EXPECT_EQ(platform::Camera::main(world), b);
}

}  // namespace
