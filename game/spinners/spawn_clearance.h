// Where a bot may appear. A bot that comes back on top of a player body it
// outweighs eats it before the player can do anything about it, so a spawn
// keeps clear of every player body it could eat: by the body's circle, the
// bot's own circle and the way the bot can go in its first two seconds of
// motion. A bot stands still for its first second and then covers at most
// speedValue / 2 units a second (it only slows as it grows), so a player
// body that stays put is not reached before 3 s after the spawn: a second
// to see the bot, two to get away from it.
#pragma once

#include <span>

#include "platform/core/math.h"

namespace game {

// A player body as a spawn must keep clear of it: where it is and, for a
// half still gliding out of a split, the way to where it is going.
struct PlayerReach {
    platform::Vec2 from, to;
    float radius = 0;
    int mass = 0;
};

// Seconds of a bot's motion kept as room between its spawn and a player
// body, and how many places a spawn draws at most before it takes the last.
inline constexpr float kSpawnClearSeconds = 2.0f;
inline constexpr int kSpawnDraws = 16;

// The room a bot of speed `speedValue` needs: the way it goes in
// kSpawnClearSeconds at its pace of speedValue / 2 units a second.
float spawnMargin(float speedValue);

// Whether a bot of `mass` and `radius` placed at `at` could eat one of
// `bodies` within the margin. A bot as heavy as a body counts: its first
// dot makes it heavier.
bool spawnThreatens(platform::Vec2 at, float radius, int mass, float margin,
                    std::span<const PlayerReach> bodies);

}  // namespace game
