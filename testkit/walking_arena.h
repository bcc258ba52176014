// The arena the physics layer is measured and tested in: bodies walking
// straight at goals drawn inside it, dots scattered at a match's density,
// a few dots teleported every step, and the two boxes a bot asks, for prey
// and for food. bench_physics_step runs it through the layer and through
// its Box2D floor, the layer's allocation test runs it warm; each side
// draws from the same seeds, so all of them move the same crowd.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/core/math.h"
#include "testkit/rng.h"

namespace spintest::walking_arena {

constexpr int kBodies = 30;
constexpr int kDotsOfAMatch = 500;
constexpr int kTeleportsPerStep = 5;
constexpr int kBodyLayer = 8, kFoodLayer = 9;
constexpr float kStepLength = 0.05f;  // a bot's travel per fixed step
constexpr float kPreyBox = 10, kFoodBox = 56;

// Where the bodies and dots are placed, the teleports' draws, and each
// body's own draws of its goals.
constexpr uint32_t kPlacementSeed = 5, kTeleportSeed = 99;
inline uint32_t bodySeed(int body) {
    return 1000 + uint32_t(body);
}

// 55 x 56 units for a match's dots, growing with their number to keep the
// density.
struct Arena {
    platform::Vec2 half;
    explicit Arena(int dots = kDotsOfAMatch) {
        const float grow = std::sqrt(float(dots) / kDotsOfAMatch);
        half = {55 * grow / 2, 56 * grow / 2};
    }
    platform::Vec2 randomPoint(Rng& rng) const {
        return {rng.in(-half.x, half.x), rng.in(-half.y, half.y)};
    }
};

// A body keeps its goal until it is there, then draws the next.
inline platform::Vec2 nextGoal(platform::Vec2 at, platform::Vec2 goal, const Arena& arena,
                               Rng& rng) {
    return distance(at, goal) < 0.5f ? arena.randomPoint(rng) : goal;
}

// Bodies of three sizes, in turn.
inline float bodyScale(int body) {
    return 1 + 2 * float(body % 3) / 2;
}

}  // namespace spintest::walking_arena
