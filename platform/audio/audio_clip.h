// A sound in memory: 16-bit mono samples at a fixed rate.
//
// A clip can be made lazily: its length is known at once and its samples are
// made the first time something reads them, which only the window's mixer
// does when it first plays the clip. A run that plays nothing (headless, or
// the silent output) never pays for them, as pictures are painted on their
// first draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;
    // Makes exactly the clip's frames() samples.
    using Synthesizer = std::function<std::vector<int16_t>()>;

    AudioClip(std::string clipName, std::vector<int16_t> made);
    AudioClip(std::string clipName, size_t frames, Synthesizer synthesize);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    std::string name;
    int sampleRate = kSampleRate;

    size_t frames() const { return frames_; }
    double seconds() const { return sampleRate > 0 ? double(frames_) / sampleRate : 0; }
    // Made on the first call, from any thread.
    const std::vector<int16_t>& samples() const;
    bool made() const { return !synthesize_; }

  private:
    size_t frames_ = 0;
    mutable Synthesizer synthesize_;
    mutable std::vector<int16_t> samples_;
    mutable std::once_flag once_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
