// A sound in memory: 16-bit mono samples at a fixed rate. Content code
// synthesizes each clip the first time it is asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    int sampleRate = kSampleRate;
    std::vector<int16_t> samples;

    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
