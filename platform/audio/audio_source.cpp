/*
 * Turns a source's clip, volume and mute settings into calls on the world's audio output, and
 * keeps the returned voice ids so that the sounds can be changed or stopped later. Methods that
 * use those ids first call output(), which drops ids left from another output; isPlaying is const,
 * so it makes that comparison itself. Disabling or destroying the source stops its voices.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/core/world.h"

namespace platform {

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      volume_(other.volume_),
      mute_(other.mute_) {}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    applyVolumes();
}

void AudioSource::setMute(bool m) {
    mute_ = m;
    applyVolumes();
}

AudioOutput& AudioSource::output() {
    AudioOutput& out = audioOutputOf(world());
    if (&out != voicesIn_) {
        voice_ = kNoVoice;
        oneShots_.clear();
        voicesIn_ = &out;
    }
    return out;
}

void AudioSource::applyVolumes() {
    // With no voice recorded the world is not needed, so volume and mute can be set before the
    // component is attached.
    if (voice_ == kNoVoice && oneShots_.empty()) return;
    // This may empty both voice_ and oneShots_, so they are read again afterwards.
    AudioOutput& out = output();
    if (voice_ != kNoVoice) out.setVolume(voice_, heard(1));
    for (const OneShot& s : oneShots_)
        out.setVolume(s.voice, heard(s.volumeScale));
}

void AudioSource::asked(const AudioClipPtr& played) {
    lastClip_ = played->name;
    ++playCount_;
}

void AudioSource::play() {
    if (!clip) return;
    AudioOutput& out = output();
    if (voice_ != kNoVoice) out.stop(voice_);
    voice_ = out.play(clip, loop, heard(1));
    asked(clip);
}

void AudioSource::stop() {
    if (voice_ == kNoVoice && oneShots_.empty()) return;
    AudioOutput& out = output();
    if (voice_ != kNoVoice) out.stop(voice_);
    voice_ = kNoVoice;
    for (const OneShot& s : oneShots_)
        out.stop(s.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioOutput& out = audioOutputOf(world());
    return voice_ != kNoVoice && &out == voicesIn_ && out.playing(voice_);
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioOutput& out = output();
    // Finished one-shots leave the list once it is full, so that it stays
    // within twice the most that ever played at once, while a step in which
    // a score of meals each play a sound does not read it for every one.
    if (oneShots_.size() >= sweepAt_) {
        oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                       [&](const OneShot& s) { return !out.playing(s.voice); }),
                        oneShots_.end());
        // With 40 of 64 still playing, the next sweep waits for 80 entries; with 10 left it waits
        // for 64.
        sweepAt_ = std::max(kOneShotsReserved, 2 * oneShots_.size());
    }
    float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    VoiceId v = out.play(oneShot, false, heard(scale));
    // The scale is stored without the source's volume, so later changes start from it afresh: 0.5
    // at volume 0.8 is heard at 0.4.
    if (v != kNoVoice) oneShots_.push_back({v, scale});
    asked(oneShot);
}

void AudioSource::awake() {
    oneShots_.reserve(kOneShotsReserved);
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

}  // namespace platform
