// A tour of the game in a real window that saves screenshots for looking
// at: the world with the game's services and scenes, the window backend
// keeping its frames, and the steps a tour takes (run, load, tap, shot).
// Skipped unless SPIN_SCREENSHOT_DIR names a folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/text/fonts.h"
#include "game/services.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/event_system.h"
#include "scenes/scene_list.h"

namespace spintest {

class ScreenshotTour : public ::testing::Test {
  protected:
    std::string dir;
    platform::World world;
    // The tour drives the world from outside its frames and reaches the
    // scenes' roles meanwhile, as a player's taps would inside them.
    platform::World::Running running{world};
    std::unique_ptr<platform::SdlBackend> backend;

    void SetUp() override {
        const char* d = std::getenv("SPIN_SCREENSHOT_DIR");
        if (!d || !*d) GTEST_SKIP() << "set SPIN_SCREENSHOT_DIR to write the screenshots";
        dir = d;
        std::filesystem::create_directories(dir);
        game::ServicesConfig services;
        services.inMemoryStore = true;
        game::attachServices(world, services);
        game::registerScenes(world);
        const content::FontPaths fonts = content::findFonts();
        platform::SdlBackendConfig config;
        config.bodyFont = fonts.body;
        config.bodyBoldFont = fonts.bodyBold;
        config.displayFont = fonts.display;
        config.keepLastFrame = true;
        backend = std::make_unique<platform::SdlBackend>(world, config);
        ASSERT_TRUE(backend->ok()) << backend->error();
    }

    void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            world.runFrame(1.0 / 60);
    }
    void shot(const std::string& name) {
        EXPECT_TRUE(backend->saveScreenshot(dir + "/" + name + ".png")) << name;
    }
    void load(const std::string& scene) {
        ASSERT_TRUE(world.loadScene(scene));
        world.applyPendingSceneLoad();
    }
    // A press at a point of the screen, y up, as the event system takes it.
    void tapAt(platform::Vec2 at) {
        auto& events = platform::eventSystemOf(world);
        events.pointerDown(world, 1, at);
        world.runFrame(1.0 / 60);
        events.pointerUp(world, 1, at);
    }
    void tap(platform::GameObject& obj) {
        const platform::Vec3 c = obj.transform().position();
        tapAt({c.x, c.y});
    }
};

}  // namespace spintest
