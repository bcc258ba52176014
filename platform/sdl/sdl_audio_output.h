// Sound through SDL_mixer: every voice (the looping music, the effects
// alongside it) plays on a mixer channel with its own volume. Clips are
// converted to the device's format the first time they play and kept.
//
// Without a sound device (Mix_OpenAudio fails on machines with no card,
// even when SDL's audio starts) the world gets a silent output instead and
// the system log says so once.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_output.h"

struct Mix_Chunk;

namespace platform {

class World;

class SdlAudioOutput : public AudioOutput {
  public:
    static constexpr int kChannels = 32;

    // Use attachSdlAudio: the mixer must be open before one is made.
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    VoiceId play(const AudioClipPtr& clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool playing(VoiceId voice) const override;

  private:
    struct Converted {
        AudioClipPtr clip;  // held so its address is never reused by another clip
        std::vector<unsigned char> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkFor(const AudioClipPtr& clip);
    int channelOf(VoiceId voice) const;

    std::unordered_map<const AudioClip*, Converted> chunks_;
    std::vector<VoiceId> channelVoice_;
    VoiceId nextVoice_ = 1;
};

// Opens the sound device and attaches an SdlAudioOutput as the world's
// AudioOutput, or a SilentAudioOutput when there is no device. Returns
// whether sound is on.
bool attachSdlAudio(World& world);

}  // namespace platform
