// The one random generator of a world (xoshiro256**). The draws are computed
// here from raw bits rather than with the standard distributions, whose
// results differ between standard libraries, so a seed replays the same run
// on every platform. The float draw and the generator's step are inline: a
// crowded arena's respawns draw some thirty thousand numbers a step, and the
// call cost as much as the draw.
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

    // The draws above as functions of the generator's raw bits, so that what
    // the extreme bit patterns give (both ends of a float range, never b of
    // an int range) can be checked directly.
    static float unitFromBits(uint64_t bits);

    // The generator's whole state, to carry a run's randomness over to
    // another world (a replay starts its match where the recording's began).
    struct State {
        uint64_t seed = 0;
        uint64_t s[4] = {};
        bool operator==(const State&) const = default;
    };
    State state() const;
    void setState(const State& state);
    static int rangeFromBits(uint64_t bits, int a, int b);

  private:
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    uint64_t seed_ = 0;
    uint64_t s_[4] = {};
};

inline uint64_t Random::nextBits() {
    uint64_t result = rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

inline float Random::unitFromBits(uint64_t bits) {
    // 24 bits over 2^24 - 1 steps so that both 0 and 1 can come out.
    constexpr float kSteps = float((1u << 24) - 1);
    return float(bits >> 40) / kSteps;
}

inline float Random::value() {
    return unitFromBits(nextBits());
}

inline float Random::range(float a, float b) {
    float v = a + (b - a) * value();
    // Rounding can step past b by an ulp; keep the promise of [a, b].
    if (a <= b) return v < a ? a : (v > b ? b : v);
    return v < b ? b : (v > a ? a : v);
}

}  // namespace platform
