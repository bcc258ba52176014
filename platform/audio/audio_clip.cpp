/*
 * Holds a clip's samples, either handed over ready or synthesized on first use.
 */
#include "platform/audio/audio_clip.h"

#include <utility>

namespace platform {

AudioClip::AudioClip(std::string clipName, std::vector<int16_t> made)
    : name(std::move(clipName)), frames_(made.size()), samples_(std::move(made)) {}

AudioClip::AudioClip(std::string clipName, size_t frames, Synthesizer synthesize)
    : name(std::move(clipName)), frames_(frames), synthesize_(std::move(synthesize)) {}

const std::vector<int16_t>& AudioClip::samples() const {
    // Threads that arrive during the first call wait here until synthesis finishes; a ready-made
    // clip has no synthesizer and returns at once.
    std::call_once(once_, [this] {
        if (!synthesize_) return;
        samples_ = synthesize_();
        samples_.resize(frames_);  // a length promised is a length kept
        synthesize_ = nullptr;
    });
    return samples_;
}

}  // namespace platform
