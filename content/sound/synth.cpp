/*
 * Makes two passes over the float mix: one finds the loudest absolute sample, the other scales and
 * rounds.
 */
#include "content/sound/synth.h"

#include <algorithm>

namespace content::synth {

std::vector<int16_t> Mix::toSamples(float peak) const {
    float loudest = 0;
    for (float s : samples_)
        loudest = std::max(loudest, std::fabs(s));
    // A silent mix stays silent instead of dividing by zero.
    float gain = loudest > 0 ? peak / loudest : 0;
    std::vector<int16_t> out;
    out.reserve(samples_.size());
    for (float s : samples_)
        out.push_back(static_cast<int16_t>(std::lround(std::clamp(s * gain, -1.0f, 1.0f) * 32767)));
    return out;
}

}  // namespace content::synth
