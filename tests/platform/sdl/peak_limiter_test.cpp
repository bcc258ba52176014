#include "platform/sdl/peak_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using platform::PeakLimiter;

constexpr int kRate = 44100;

// What the mixer hands over: the sum of `voices` sines of `level` (of full
// scale) each, at the headroom's volume, cut at 16 bits as the mixer cuts.
std::vector<int16_t> mixed(int voices, float level, double seconds) {
    std::vector<int16_t> out;
    for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
        float sum = 0;
        for (int v = 0; v < voices; ++v)
            sum += level * PeakLimiter::kHeadroom *
                   static_cast<float>(std::sin(2 * M_PI * (220 + 110 * v) * i / kRate));
        const long s = std::clamp(std::lround(sum * 32767), -32768L, 32767L);
        out.push_back(static_cast<int16_t>(s));
        out.push_back(static_cast<int16_t>(s));  // both channels
    }
    return out;
}

int loudest(const std::vector<int16_t>& samples, size_t from = 0) {
    int peak = 0;
    for (size_t i = from; i < samples.size(); ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

TEST(PeakLimiter, AQuietVoiceComesOutAtItsOwnLevel) {
    PeakLimiter limiter(kRate, 2);
    std::vector<int16_t> s = mixed(1, 0.6f, 0.2);
    limiter.process(s.data(), s.size());
    EXPECT_NEAR(loudest(s), 0.6 * 32767, 0.6 * 32767 * 0.01);
}

// The music and several effects at their loudest together: the sum would
// be two to three times full scale, and no sample reaches it.
TEST(PeakLimiter, LoudVoicesTogetherNeverReachFullScale) {
    for (int voices : {2, 3, 4, 6}) {
        PeakLimiter limiter(kRate, 2);
        std::vector<int16_t> s = mixed(voices, 0.7f, 0.3);
        limiter.process(s.data(), s.size());
        EXPECT_LE(loudest(s), static_cast<int>(PeakLimiter::kCeiling * 32768) + 1) << voices;
        EXPECT_GT(loudest(s), static_cast<int>(0.8f * 32767)) << "not turned down further";
    }
}

TEST(PeakLimiter, TheGainComesBackAfterALoudMoment) {
    PeakLimiter limiter(kRate, 2);
    std::vector<int16_t> loud = mixed(4, 0.7f, 0.2);
    limiter.process(loud.data(), loud.size());
    std::vector<int16_t> quiet = mixed(1, 0.5f, 1.0);
    limiter.process(quiet.data(), quiet.size());
    // Half a second later the quiet voice is at its level again.
    EXPECT_NEAR(loudest(quiet, quiet.size() / 2), 0.5 * 32767, 0.5 * 32767 * 0.02);
}

}  // namespace
