// A sound player on a scene object: a clip it plays (looped or once) and
// one-shot effects on top, with a volume and a mute switch. The game's
// music player, effects player and loop player are three of these.
//
// Mute turns the voices down to nothing rather than stopping them, so that
// music unmuted later is still playing, and it holds the one-shots too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_output.h"
#include "platform/core/component.h"

namespace platform {

class AudioSource final : public Behaviour<AudioSource> {
  public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;

    AudioSource() = default;
    // A copy (a clone) has the settings, not the voices: it plays nothing
    // yet and cannot stop the original's sound.
    AudioSource(const AudioSource& other);

    // In [0, 1]; it scales the one-shots as well.
    float volume() const { return volume_; }
    void setVolume(float v);
    bool mute() const { return mute_; }
    void setMute(bool m);

    // Plays `clip` from the start, replacing what this source played.
    // Without a clip it does nothing.
    void play();
    // Stops the clip and the one-shots.
    void stop();
    // Whether the clip (not a one-shot) is playing.
    bool isPlaying() const;
    // Plays a clip once alongside whatever else plays; volumeScale in [0, 1].
    void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);

    // What this source was last asked to play, and how often (tests and the
    // run report read these; the headless backend plays nothing). Both
    // count one-shots and plays made while muted.
    const std::string& lastClipName() const { return lastClip_; }
    int playCount() const { return playCount_; }

    void awake() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    // More one-shots than ever overlap in a match (a score or so when bodies
    // are eaten in a row): reserved at awake, so a sound played in a frame of
    // play does not grow the list.
    static constexpr size_t kOneShotsReserved = 64;
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    float heard(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    // The world's output; voices started on an output since replaced are
    // forgotten, as their ids mean nothing (or another sound) to the new one.
    AudioOutput& output();
    void applyVolumes();
    void asked(const AudioClipPtr& played);

    float volume_ = 1;
    bool mute_ = false;
    VoiceId voice_ = kNoVoice;  // the looping/main voice in the output
    const AudioOutput* voicesIn_ = nullptr;
    std::vector<OneShot> oneShots_;       // some of them may have ended
    size_t sweepAt_ = kOneShotsReserved;  // the length at which the ended leave
    std::string lastClip_;
    int playCount_ = 0;
};

}  // namespace platform
