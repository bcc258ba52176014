/*
 * Measures how near a spawn place is to each player body's path, taken as a line segment, and
 * stops at the first body the bot could eat within reach.
 */
#include "game/spinners/spawn_clearance.h"

#include <algorithm>

namespace game {
namespace {

float distanceToSegment(platform::Vec2 p, platform::Vec2 a, platform::Vec2 b) {
    const platform::Vec2 ab = b - a;
    const float len2 = ab.lengthSquared();
    float t = 0;
    // A body that stays put has equal ends, so t stays 0 and nothing is divided by zero.
    if (len2 > 0) t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f);
    return (p - (a + ab * t)).length();
}

}  // namespace

float spawnMargin(float speedValue) {
    return speedValue * 0.5f * kSpawnClearSeconds;
}

bool spawnThreatens(platform::Vec2 at, float radius, int mass, float margin,
                    std::span<const PlayerReach> bodies) {
    for (const PlayerReach& b : bodies)
        if (mass >= b.mass && distanceToSegment(at, b.from, b.to) < b.radius + radius + margin)
            return true;
    return false;
}

}  // namespace game
