// The headless backend and its loop driver: a virtual clock that steps a
// fixed frame time per frame, so tests and tools run N frames or S seconds
// of game time as fast as the machine allows.
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "tests/platform/core/probe.h"

namespace {

using namespace platform;
using spintest::Script;

TEST(Headless, RunsFramesOfItsOwnFrameTime) {
    World world;
    HeadlessBackend backend(1.0 / 30);
    world.setBackend(&backend);
    EXPECT_EQ(runFrames(world, 60), 60);
    EXPECT_NEAR(world.time().unscaledTime, 2.0, 1e-9);
    EXPECT_EQ(world.time().frameCount, 60);
    EXPECT_EQ(world.time().fixedStepCount, 100);

    // Seconds of unscaled time, counted in whole frames.
    EXPECT_EQ(runSeconds(world, 1.0), 30);
    EXPECT_EQ(runSeconds(world, 0.5, 0.02), 25) << "an explicit frame time wins";
    EXPECT_NEAR(world.time().unscaledTime, 3.5, 1e-9);
}

TEST(Headless, WithoutABackendFramesAreASixtiethOfASecond) {
    World world;
    EXPECT_EQ(runSeconds(world, 1.0), 60);
    EXPECT_NEAR(world.time().time, 1.0, 1e-9);
}

TEST(Headless, FeedsInputAtTheStartOfEachFrameAndStopsWhenTheWorldQuits) {
    World world;
    HeadlessBackend backend;
    world.setBackend(&backend);
    std::vector<std::string> order;
    Script* s = world.createObject("Game").addComponent<Script>();
    s->onFixed = [&](Script&) { order.push_back("fixed"); };
    s->onFrame = [&](Script& me) {
        order.push_back("frame");
        if (me.time().frameCount == 4) me.world().requestQuit();
    };
    backend.onPollEvents = [&](World&) { order.push_back("input"); };

    EXPECT_EQ(runFrames(world, 100, 0.02), 5) << "the quitting frame is the last";
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "input");
    EXPECT_EQ(order[1], "fixed");
    EXPECT_EQ(order[2], "frame");
    EXPECT_TRUE(world.quitRequested());
}

}  // namespace
