// The one small random generator of the tests and benchmarks: a linear
// congruential generator of our own, so that a workload draws the same
// numbers on every machine and every standard library.
#pragma once

#include <cstdint>

namespace spintest {

struct Rng {
    uint32_t state;
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    // In [lo, hi], in 65,536 steps.
    float in(float lo, float hi) { return lo + (hi - lo) * float(next() & 0xffff) / 65535.0f; }
};

}  // namespace spintest
