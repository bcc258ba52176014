// A seeded match replays exactly: the same seed and the same input give the
// same world, transform for transform, however often it runs. Anything that
// reads the wall clock, iterates an unordered container or draws from a
// second generator shows up here as a different hash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "testkit/headless_match.h"
#include "tests/scenes/determinism/world_hash.h"

namespace {

// Plays `frames` frames of a match with a joystick that sweeps in a circle,
// then hashes the transform of every live object.
uint64_t playAndHash(uint64_t seed, int frames) {
    uint64_t result = 0;
    {
        spintest::HeadlessMatch match(seed);
        platform::World& world = match.world();

        platform::Input& input = platform::inputOf(world);
        for (int f = 0; f < frames; ++f) {
            const float angle = f * 0.013f;
            input.setAxis("Horizontal", std::cos(angle));
            input.setAxis("Vertical", std::sin(angle));
            match.frame();
        }

        spintest::WorldHash h;
        h.addTransforms(world);
        h.add(static_cast<float>(game::MatchSession::of(world).myPlayerMass));
        result = h.value;
    }
    return result;
}

TEST(MatchReplay, TheSameSeedGivesTheSameWorldAndAnotherSeedAnother) {
    constexpr int kFrames = 45 * 60;  // 45 s of play: meals, splits, bots eaten and reborn
    const uint64_t first = playAndHash(11, kFrames);
    EXPECT_EQ(playAndHash(11, kFrames), first);
    EXPECT_NE(playAndHash(12, kFrames), first) << "the hash must see the game at all";
}

}  // namespace
