// Sound through SDL_mixer: every voice (the looping music, the effects
// alongside it) plays on a mixer channel with its own volume, and their sum
// goes through a limiter so it never clips (peak_limiter.h). Clips are
// converted to the device's format the first time they play and kept.
//
// Without a sound device (Mix_OpenAudio fails on machines with no card,
// even when SDL's audio starts) the world gets a silent output instead and
// the system log says so once.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/sdl/peak_limiter.h"

struct Mix_Chunk;

namespace platform {

class World;

class SdlAudioOutput : public AudioOutput {
  public:
    static constexpr int kChannels = 32;

    // Use attachSdlAudio or attachSdlAudioOnFirstInput: with `mixerOpen`
    // false the mixer is opened later, by openMixer().
    explicit SdlAudioOutput(bool mixerOpen = true);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    VoiceId play(const AudioClipPtr& clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool playing(VoiceId voice) const override;

    // Opens the sound device if it is not open yet and starts the looping
    // voices asked for meanwhile (the one-shots of that time are past and
    // stay unheard). False, said once on the system log, when there is no
    // device: the output then stays silent.
    bool openMixer();
    bool mixerOpen() const { return state_ == State::Open; }

  private:
    enum class State { Waiting, Open, Failed };
    struct WaitingLoop {
        VoiceId voice;
        AudioClipPtr clip;
        float volume;
    };
    VoiceId start(VoiceId voice, const AudioClipPtr& clip, bool loop, float volume);
    // Once the mixer is open: its channels, and the limiter at its end.
    void startMixing();
    // A voice's volume as the mixer's channel takes it.
    int channelVolume(float volume) const;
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
    State state_;
    std::vector<WaitingLoop> waiting_;
    std::unique_ptr<PeakLimiter> limiter_;  // run by the mixer's thread once set
};

// Opens the sound device and attaches an SdlAudioOutput as the world's
// AudioOutput, or a SilentAudioOutput when there is no device. Returns
// whether sound is on.
bool attachSdlAudio(World& world);

// attachSdlAudio in two halves, so that opening the device (reading ALSA's
// configuration, loading the mixer, talking to the sound server) overlaps
// the window's opening rather than following it. Made once SDL's video has
// started: audio and video share SDL's event subsystem, whose start is not
// safe from two threads at once. The browser build has no threads and
// opens the device in the constructor.
class SdlAudioOpening {
  public:
    SdlAudioOpening();
    // Waits for the device, and closes it if attach was not called.
    ~SdlAudioOpening();
    SdlAudioOpening(const SdlAudioOpening&) = delete;
    SdlAudioOpening& operator=(const SdlAudioOpening&) = delete;

    // Waits for the device and attaches the output as attachSdlAudio does,
    // on the world's thread. Once only.
    bool attach(World& world);

  private:
    void wait();
    std::thread thread_;
    bool opened_ = false, attached_ = false;
    std::string why_;
};
// For a browser, which lets a page make sound only after the player has
// touched it, and where opening the device costs a noticeable part of the
// start-up: attaches an output whose device opens on openMixer(), which
// the window backend calls at the first press or key.
SdlAudioOutput& attachSdlAudioOnFirstInput(World& world);

}  // namespace platform
