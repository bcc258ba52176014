// A sound player on a scene object: a clip it plays (looped or once) and
// one-shot effects on top, with a volume and a mute switch. The game's
// music player, effects player and loop player are three of these.
#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace platform {

class AudioSource : public Behaviour<AudioSource> {
  public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void setVolume(float v);
    bool mute() const { return mute_; }
    void setMute(bool m);

    // Plays `clip` from the start, replacing what this source played.
    void play();
    void stop();
    bool isPlaying() const;
    // Plays a clip once alongside whatever else plays; volumeScale in [0, 1].
    void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);

    // What this source was last asked to play, and how often (tests and the
    // run report read these; the headless backend plays nothing).
    const std::string& lastClipName() const { return lastClip_; }
    int playCount() const { return playCount_; }

    void awake() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    float volume_ = 1;
    bool mute_ = false;
    int64_t voice_ = -1;  // the looping/main voice in the output
    std::string lastClip_;
    int playCount_ = 0;
};

}  // namespace platform
