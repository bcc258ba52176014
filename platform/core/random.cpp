#include "platform/core/random.h"

namespace platform {
namespace {
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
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

uint64_t Random::nextBits() {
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

float Random::unitFromBits(uint64_t bits) {
    // 24 bits over 2^24 - 1 steps so that both 0 and 1 can come out.
    constexpr float kSteps = float((1u << 24) - 1);
    return float(bits >> 40) / kSteps;
}

int Random::rangeFromBits(uint64_t bits, int a, int b) {
    if (b <= a) return a;
    uint64_t span = uint64_t(int64_t(b) - int64_t(a));
    // Lemire's multiply-shift on 32 random bits; the bias is below 2^-32 of
    // the spans a game asks for.
    uint64_t r = bits >> 32;
    return int(int64_t(a) + int64_t((r * span) >> 32));
}

float Random::value() {
    return unitFromBits(nextBits());
}

float Random::range(float a, float b) {
    float v = a + (b - a) * value();
    // Rounding can step past b by an ulp; keep the promise of [a, b].
    if (a <= b) return v < a ? a : (v > b ? b : v);
    return v < b ? b : (v > a ? a : v);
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
