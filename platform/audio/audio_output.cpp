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
    // The held output is not itself registered as a service, so the slot passes the world's hooks
    // on to it.
    void afterFixedUpdate(World& world, float dt) override { output->afterFixedUpdate(world, dt); }
    void beforeSceneUnload(World& world) override { output->beforeSceneUnload(world); }
};
}  // namespace

double SilentAudioOutput::now() const {
    const World* w = world_ ? world_ : World::current();
    return w ? w->time().unscaledTime : 0.0;
}

// Ids are handed out in increasing order and the list keeps the order it
// was played in, so it is sorted by id: a crowded match plays a sound per
// meal, hundreds of them at once, and each one is looked up again and again.
size_t SilentAudioOutput::indexOf(VoiceId id) const {
    auto at = std::lower_bound(voices_.begin(), voices_.end(), id,
                               [](const Voice& v, VoiceId wanted) { return v.id < wanted; });
    return at != voices_.end() && at->id == id ? size_t(at - voices_.begin()) : voices_.size();
}

const SilentAudioOutput::Voice* SilentAudioOutput::find(VoiceId id) const {
    const size_t i = indexOf(id);
    return i < voices_.size() ? &voices_[i] : nullptr;
}

VoiceId SilentAudioOutput::play(const AudioClipPtr& clip, bool loop, float volume) {
    if (!clip) return kNoVoice;
    double t = now();
    // Ended voices leave once one has ended: the sounds of one step all
    // start at the same time, and sweeping before each would read the whole
    // list for every one of them.
    if (t >= firstEnd_) {
        voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                     [t](const Voice& v) { return v.endsAt <= t; }),
                      voices_.end());
        firstEnd_ = std::numeric_limits<double>::infinity();
        for (const Voice& v : voices_)
            firstEnd_ = std::min(firstEnd_, v.endsAt);
    }
    double endsAt = loop ? std::numeric_limits<double>::infinity() : t + clip->seconds();
    voices_.push_back({next_, endsAt, std::clamp(volume, 0.0f, 1.0f)});
    firstEnd_ = std::min(firstEnd_, endsAt);
    return next_++;
}

void SilentAudioOutput::stop(VoiceId voice) {
    if (const size_t i = indexOf(voice); i < voices_.size())
        voices_.erase(voices_.begin() + ptrdiff_t(i));
}

void SilentAudioOutput::setVolume(VoiceId voice, float volume) {
    if (const size_t i = indexOf(voice); i < voices_.size())
        voices_[i].volume = std::clamp(volume, 0.0f, 1.0f);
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
    auto& slot = world.findOrAddService<AudioOutputSlot>();
    slot.output = std::move(output);
    return *slot.output;
}

AudioOutput& audioOutputOf(World& world) {
    if (auto* slot = world.findService<AudioOutputSlot>()) return *slot->output;
    if (auto* silent = world.findService<SilentAudioOutput>()) return *silent;
    return attachAudioOutput(world, std::make_unique<SilentAudioOutput>(world));
}

}  // namespace platform
