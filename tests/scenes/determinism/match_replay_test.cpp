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

namespace {

struct Hash {
    uint64_t value = 1469598103934665603ull;  // FNV-1a
    void add(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i)
            value = (value ^ p[i]) * 1099511628211ull;
    }
    void add(float f) { add(&f, sizeof f); }
    void add(platform::Vec3 v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
};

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

        Hash h;
        for (platform::Component* c : world.findObjectsOfType<platform::Component>()) {
            const platform::Transform& t = c->gameObject().transform();
            h.add(t.position());
            h.add(t.localScale());
            h.add(t.localEulerAngles());
        }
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
