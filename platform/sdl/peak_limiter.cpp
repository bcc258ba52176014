#include "platform/sdl/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kReleaseSeconds = 0.08f;
constexpr float kFullScale = 32768.0f;
}  // namespace

PeakLimiter::PeakLimiter(int sampleRate, int channels)
    : channels_(std::max(channels, 1)),
      release_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))) {}

void PeakLimiter::process(int16_t* samples, size_t count) {
    const size_t step = static_cast<size_t>(channels_);
    for (size_t i = 0; i + step <= count; i += step) {
        float peak = 0;
        for (size_t c = 0; c < step; ++c)
            peak = std::max(peak, std::fabs(samples[i + c] / kFullScale / kHeadroom));
        // Instant attack: the envelope is never below this frame's peak, so
        // the gain below keeps every sample of it at the ceiling or under.
        envelope_ = std::max(peak, envelope_ * release_);
        const float gain = envelope_ > kCeiling ? kCeiling / envelope_ : 1.0f;
        for (size_t c = 0; c < step; ++c) {
            const float v = samples[i + c] / kHeadroom * gain;
            samples[i + c] = static_cast<int16_t>(std::clamp(std::lround(v), -32767L, 32767L));
        }
    }
}

}  // namespace platform
