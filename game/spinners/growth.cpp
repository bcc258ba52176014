/*
 * Turns mass into scale and scale into speed with functions that keep no state, so equal inputs
 * give equal results.
 */
#include "game/spinners/growth.h"

#include <algorithm>

#include "game/match/game_manager.h"

namespace game {

// With k 0.03 and minScale 0.5, a mass of 150 gives 0.5 + 2.0 + 0.03 * 50 / 5 = 2.8, or maxScale
// if that is smaller.
float scaleForMass(int mass, float k, float minScale, float maxScale) {
    const float m = static_cast<float>(mass);
    // Each tier starts where the one below ends.
    const float t1 = 50 * k, t2 = t1 + 50 * k / 3, t3 = t2 + 100 * k / 5, t4 = t3 + 100 * k / 7;
    float s;
    if (m < 50)
        s = minScale + k * m;
    else if (m < 100)
        s = minScale + t1 + k * (m - 50) / 3;
    else if (m < 200)
        s = minScale + t2 + k * (m - 100) / 5;
    else if (m < 300)
        s = minScale + t3 + k * (m - 200) / 7;
    else
        s = minScale + t4 + k * (m - 300) / 9;
    return s > maxScale ? maxScale : s;
}

float matchScaleForMass(const GameManager* match, int mass, float minScale) {
    const float k = match ? match->scaleIncrementValue : 0;
    const float cap = match ? match->maxScaleValue : 1e9f;
    return scaleForMass(mass, k, minScale, cap);
}

// With limits 4 and 10, scale 1.5 gives 5.5, while scale 3 would give 1 and is raised to 4.
float speedForScale(float scale, float minSpeed, float maxSpeed) {
    return std::min(maxSpeed, std::max(minSpeed, maxSpeed - 3 * scale));
}

}  // namespace game
