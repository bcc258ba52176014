// A World driven by the headless backend, for tests of the engine and of the
// game's components. Derive a fixture from it (TEST_F) and move the virtual
// clock on by frames, fixed steps or seconds; nothing here waits on a real
// clock, so a minute of game time runs in milliseconds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/headless/headless_backend.h"

namespace spintest {

class WorldFixture : public ::testing::Test {
  protected:
    // Declared first so that it outlives the world that points at it.
    platform::HeadlessBackend backend;

  private:
    std::unique_ptr<platform::World> ownedWorld_ = std::make_unique<platform::World>();

  protected:
    platform::World& world = *ownedWorld_;
    // The test's own calls into game code reach this world as the game's do.
    platform::World::Running running_{world};

    WorldFixture() { world.setBackend(&backend); }

    // The world goes here, while the members of a derived fixture still
    // exist: its teardown runs onDestroy, which may reach them. A derived
    // TearDown must call this one.
    void TearDown() override { ownedWorld_.reset(); }

    // Frames of the backend's frame time (1/60 s).
    void runFrames(int frames) { platform::runFrames(world, frames); }

    // Frames of exactly one fixed step each, so that a test can count steps.
    // Needs a time scale of 1: at any other scale a frame of one step's
    // length does not hold exactly one step.
    void runFixedSteps(int steps) {
        ASSERT_EQ(world.time().timeScale, 1.0f) << "runFixedSteps counts steps at time scale 1";
        const int64_t target = world.time().fixedStepCount + steps;
        platform::runFrames(world, steps, platform::Time::kFixedDeltaTime);
        ASSERT_EQ(world.time().fixedStepCount, target);
    }

    // Frames of the backend's frame time covering `seconds` of unscaled time.
    void runSeconds(double seconds) { platform::runSeconds(world, seconds); }

    // Adds a scene and loads it at once, as the program does at start-up.
    void addAndLoadScene(const std::string& name, platform::SceneBuilder builder) {
        world.addScene(name, std::move(builder));
        ASSERT_TRUE(world.loadScene(name));
        world.applyPendingSceneLoad();
    }
};

}  // namespace spintest
