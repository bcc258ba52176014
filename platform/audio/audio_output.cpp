#include "platform/audio/audio_output.h"

#include <algorithm>
#include <limits>

#include "platform/core/world.h"

namespace platform {
namespace {
// Holds the world's output under one fixed type, whatever its own type is.
class AudioOutputSlot : public Service {
  public:
    std::unique_ptr<AudioOutput> output;
    void afterFixedUpdate(World& world, float dt) override { output->afterFixedUpdate(world, dt); }
    void beforeSceneUnload(World& world) override { output->beforeSceneUnload(world); }
};
}  // namespace

double SilentAudioOutput::now() const {
    const World* w = world_ ? world_ : World::current();
    return w ? w->time().unscaledTime : 0.0;
}

const SilentAudioOutput::Voice* SilentAudioOutput::find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

VoiceId SilentAudioOutput::play(const AudioClipPtr& clip, bool loop, float volume) {
    if (!clip) return kNoVoice;
    double t = now();
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [t](const Voice& v) { return v.endsAt <= t; }),
                  voices_.end());
    double endsAt = loop ? std::numeric_limits<double>::infinity() : t + clip->seconds();
    voices_.push_back({next_, endsAt, std::clamp(volume, 0.0f, 1.0f)});
    return next_++;
}

void SilentAudioOutput::stop(VoiceId voice) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [voice](const Voice& v) { return v.id == voice; }),
                  voices_.end());
}

void SilentAudioOutput::setVolume(VoiceId voice, float volume) {
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool SilentAudioOutput::playing(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && now() < v->endsAt;
}

float SilentAudioOutput::volumeOf(VoiceId voice) const {
    return playing(voice) ? find(voice)->volume : 0.0f;
}

AudioOutput& attachAudioOutput(World& world, std::unique_ptr<AudioOutput> output) {
    SPIN_ASSERT(output,
                "attachAudioOutput needs an output: pass a SilentAudioOutput where there is no "
                "sound device");
    auto* slot = world.findService<AudioOutputSlot>();
    if (!slot) slot = &world.addService<AudioOutputSlot>();
    slot->output = std::move(output);
    return *slot->output;
}

AudioOutput& audioOutputOf(World& world) {
    if (auto* slot = world.findService<AudioOutputSlot>()) return *slot->output;
    if (auto* silent = world.findService<SilentAudioOutput>()) return *silent;
    return attachAudioOutput(world, std::make_unique<SilentAudioOutput>(world));
}

}  // namespace platform
