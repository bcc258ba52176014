#include "content/sound/synth.h"

#include <algorithm>

namespace content::synth {

platform::AudioClipPtr Mix::toClip(std::string name, float peak) const {
    float loudest = 0;
    for (float s : samples_)
        loudest = std::max(loudest, std::fabs(s));
    float gain = loudest > 0 ? peak / loudest : 0;
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = std::move(name);
    clip->samples.reserve(samples_.size());
    for (float s : samples_)
        clip->samples.push_back(
            static_cast<int16_t>(std::lround(std::clamp(s * gain, -1.0f, 1.0f) * 32767)));
    return clip;
}

}  // namespace content::synth
