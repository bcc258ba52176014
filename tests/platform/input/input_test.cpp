/*
 * Checks how key, stick and back-button state becomes the values game code reads. The axis rule is
 * a free function tried from a table, while named axes and the back flag are kept per world and
 * reached through inputOf. For the back event, the backend's poll callback sets the flag, a
 * component's update reads it later in that frame, and the recorded frame numbers are compared
 * after the run.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/world.h"
#include "platform/headless/headless_backend.h"

namespace {

TEST(AxisFromKeys, KeysCancelAndAStickPastItsDeadZoneWins) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        bool negative, positive;
        float stick, expected;
    };
    // Stick travel beyond 0.2 is stretched to fill 0 to 1, so 0.6 gives (0.6 - 0.2) / 0.8 = 0.5
    // and there is no jump at the edge.
    const Case cases[] = {
        {"nothing", false, false, 0, 0},
        {"negative key", true, false, 0, -1},
        {"positive key", false, true, 0, 1},
        {"both keys cancel", true, true, 0, 0},
        {"stick inside the dead zone", false, false, 0.15f, 0},
        {"stick at the dead zone", false, false, -0.2f, 0},
        {"stick half way past it", false, false, 0.6f, 0.5f},
        {"stick full left", false, false, -1, -1},
        {"stick past full", false, false, 1.3f, 1},
        {"stick beats a key", true, false, 0.6f, 0.5f},
        {"key beats a resting stick", false, true, 0.1f, 1},
        {"a broken stick reading", false, true, nan, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A NaN result would fail here too, since no comparison with NaN holds.
        EXPECT_NEAR(platform::axisFromKeys(c.negative, c.positive, c.stick), c.expected, 1e-6f);
    }
}

TEST(Input, AxesByNameStayInRange) {
    platform::World world;
    auto& input = platform::inputOf(world);
    EXPECT_EQ(&input, &platform::inputOf(world));
    EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);
    input.setAxis("Horizontal", 0.4f);
    input.setAxis("Vertical", -3);
    EXPECT_EQ(input.getAxis("Horizontal"), 0.4f);
    EXPECT_EQ(input.getAxis("Vertical"), -1.0f);
    EXPECT_EQ(input.getAxis("horizontal"), 0.0f) << "names are exact";
}

// Reads the back event where the game does, in the frame callbacks.
class BackWatcher final : public platform::Behaviour<BackWatcher> {
  public:
    std::vector<int64_t> seenInFrames;
    void update() override {
        if (platform::inputOf(world()).backPressed())
            seenInFrames.push_back(world().time().frameCount);
    }
};

TEST(Input, TheBackEventLastsTheFrameItArrivedIn) {
    platform::World world;
    platform::HeadlessBackend backend;
    world.setBackend(&backend);
    // Frame 4 lies between the two events, so a flag that outlived frame 3 would show up as an
    // extra entry.
    backend.onPollEvents = [](platform::World& w) {
        // A backend that never clears the flag: the event still lasts one frame.
        if (w.time().frameCount == 3 || w.time().frameCount == 5)
            platform::inputOf(w).setBackPressed(true);
    };
    auto* watcher = world.createObject("watcher").addComponent<BackWatcher>();
    platform::runFrames(world, 8);
    EXPECT_EQ(watcher->seenInFrames, (std::vector<int64_t>{3, 5}));
    EXPECT_FALSE(platform::inputOf(world).backPressed());
}

}  // namespace
