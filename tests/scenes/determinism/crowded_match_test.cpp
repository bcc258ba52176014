// A crowded match plays as it played before. The game's own match is too
// sparse to reach some of the physics' machinery (the clearance raster of the
// respawn searches, the coarse file of wide bodies, thousands of pairs a
// step to sort), so the seeded runs of the program never see it; a match
// with 64 times the bots, dots and pickups in the game's arena uses all of
// it at every step. Its hash (every transform, the random generator's state,
// the overlaps of each step) must stay what it was through any change meant
// to make the engine faster: such a change must not alter one decision.
//
// Re-blessing, for a change meant to alter play: check the game still plays
// as intended (the golden runs say how), then paste the hash the failure
// printed below, saying old -> new in the commit message.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world2d.h"
#include "scenes/match_size.h"
#include "testkit/headless_match.h"
#include "tests/scenes/determinism/world_hash.h"

namespace {

constexpr uint64_t kCrowdedHash = 11277334015199154715ull;

TEST(CrowdedMatch, PlaysAsItPlayedBefore) {
    constexpr int kFrames = 8 * 60;
    spintest::HeadlessMatch match(7, game::ingame::MatchSize::scaled(64, false));
    platform::World& world = match.world();
    platform::Input& input = platform::inputOf(world);
    auto& physics = platform::physicsOf(world);
    spintest::WorldHash h;
    uint64_t overlaps = 0;
    for (int f = 0; f < kFrames; ++f) {
        const float angle = float(f) * 0.013f;
        input.setAxis("Horizontal", std::cos(angle));
        input.setAxis("Vertical", std::sin(angle));
        match.frame();
        overlaps += physics.overlapCount();
        h.add(uint64_t(physics.overlapCount()));
    }
    h.addTransforms(world);
    const platform::Random::State state = world.random().state();
    for (uint64_t word : state.s)
        h.add(word);
    // The arena is crowded indeed: thousands of overlaps a step.
    EXPECT_GT(overlaps, uint64_t(kFrames) * 1000);
    EXPECT_EQ(h.value, kCrowdedHash) << "the crowded match played differently: hash 0x" << std::hex
                                     << h.value;
}

}  // namespace
