// Where sound goes: the window backend mixes it with SDL_mixer; without a
// device (headless, or no sound card) a silent output keeps time so that
// "is it playing" still has an answer.
#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/core/service.h"

namespace platform {

class World;

using VoiceId = int64_t;

class AudioOutput : public Service {
  public:
    virtual VoiceId play(const AudioClipPtr& clip, bool loop, float volume) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual bool playing(VoiceId voice) const = 0;
};

// Plays nothing; voices last as long as their clip would (loops forever).
class SilentAudioOutput : public AudioOutput {
  public:
    VoiceId play(const AudioClipPtr& clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool playing(VoiceId voice) const override;
};

// The world's output; a silent one is made on first use if the backend
// attached none.
AudioOutput& audioOutputOf(World& world);

}  // namespace platform
