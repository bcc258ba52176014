// The one random generator of a world (xoshiro256**). The draws are computed
// here from raw bits rather than with the standard distributions, whose
// results differ between standard libraries, so a seed replays the same run
// on every platform.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace platform {

class Random {
  public:
    explicit Random(uint64_t seed = 0x5EED5EEDull) { setSeed(seed); }
    void setSeed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    uint64_t nextBits();
    // Uniform in [a, b], both ends included.
    float range(float a, float b);
    // Uniform in [a, b), b excluded; a when the range is empty.
    int range(int a, int b);
    // Uniform inside the unit ball.
    Vec3 insideUnitSphere();
    // Uniform inside the unit disc.
    Vec2 insideUnitCircle();
    // Uniform in [0, 1], both ends included.
    float value();

  private:
    uint64_t seed_ = 0;
    uint64_t s_[4] = {};
};

}  // namespace platform
