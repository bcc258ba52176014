// The growth model shared by the player's bodies and the bots: mass to scale
// by a five-tier piecewise linear curve whose slope falls from k to k/9, and
// scale to travel pace.
#pragma once

namespace game {

class GameManager;

// Scale for `mass` with slope `k` from `minScale`, capped at `maxScale`.
float scaleForMass(int mass, float k, float minScale, float maxScale);

// scaleForMass with the slope and cap of `match`; with no match the slope is
// 0 and nothing caps the scale.
float matchScaleForMass(const GameManager* match, int mass, float minScale);

// maxSpeed - 3 x scale, never below minSpeed and never above maxSpeed.
float speedForScale(float scale, float minSpeed, float maxSpeed);

}  // namespace game
