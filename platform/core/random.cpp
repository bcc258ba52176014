#include "platform/core/random.h"

namespace platform {
namespace {
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::setSeed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    for (auto& s : s_)
        s = splitmix64(x);
}

Random::State Random::state() const {
    State st;
    st.seed = seed_;
    for (int i = 0; i < 4; ++i)
        st.s[i] = s_[i];
    return st;
}

void Random::setState(const State& st) {
    seed_ = st.seed;
    for (int i = 0; i < 4; ++i)
        s_[i] = st.s[i];
}

int Random::rangeFromBits(uint64_t bits, int a, int b) {
    if (b <= a) return a;
    uint64_t span = uint64_t(int64_t(b) - int64_t(a));
    // Lemire's multiply-shift on 32 random bits; the bias is below 2^-32 of
    // the spans a game asks for.
    uint64_t r = bits >> 32;
    return int(int64_t(a) + int64_t((r * span) >> 32));
}

int Random::range(int a, int b) {
    // An empty range draws nothing, so it leaves the sequence where it was.
    return b <= a ? a : rangeFromBits(nextBits(), a, b);
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.lengthSquared() <= 1.0f) return p;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.lengthSquared() <= 1.0f) return p;
    }
}

}  // namespace platform
