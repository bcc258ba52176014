// Where sound goes: the window backend mixes it with SDL_mixer; without a
// device (headless, or no sound card) a silent output keeps time so that
// "is it playing" still has an answer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/service.h"

namespace platform {

class World;

using VoiceId = int64_t;
constexpr VoiceId kNoVoice = -1;

class AudioOutput : public Service {
  public:
    // kNoVoice when nothing can be played (no clip).
    virtual VoiceId play(const AudioClipPtr& clip, bool loop, float volume) = 0;
    // Stale or unknown voices are ignored by stop and setVolume.
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual bool playing(VoiceId voice) const = 0;
};

// Plays nothing; voices last as long as their clip would (loops forever),
// in the unscaled time of its world: sound does not slow with the game.
class SilentAudioOutput : public AudioOutput {
  public:
    // Without a world, the clock is that of the world whose frame is running.
    SilentAudioOutput() { voices_.reserve(kVoicesReserved); }
    explicit SilentAudioOutput(const World& world) : SilentAudioOutput() { world_ = &world; }

    VoiceId play(const AudioClipPtr& clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool playing(VoiceId voice) const override;
    // The volume a voice plays at; 0 for one that is not playing.
    float volumeOf(VoiceId voice) const;

  private:
    // More than ever sound at once in a match (about ten), so that a sound
    // played in a frame of play does not grow the list.
    static constexpr size_t kVoicesReserved = 64;
    struct Voice {
        VoiceId id;
        double endsAt;  // infinite for a loop
        float volume;
    };
    double now() const;
    size_t indexOf(VoiceId id) const;  // voices_.size() when not listed
    const Voice* find(VoiceId id) const;
    const World* world_ = nullptr;
    std::vector<Voice> voices_;  // in the order played, so by id
    // No voice ends before this (a stopped one may have been the first).
    double firstEnd_ = 0;
    VoiceId next_ = 1;
};

// Makes `output` the world's output (the window backend's mixer), replacing
// the one it had. Services are looked up by their exact type, so an output
// is reached through this rather than attached as a service of its own.
AudioOutput& attachAudioOutput(World& world, std::unique_ptr<AudioOutput> output);

// The world's output; a silent one is made on first use if the backend
// attached none.
AudioOutput& audioOutputOf(World& world);

}  // namespace platform
