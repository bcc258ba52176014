#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/sdl/alsa_quiet.h"

namespace platform {
namespace {

// The mixer library is opened when sound first starts, not when the program
// loads: it brings a long tail of codec libraries with it, some 3 MB of
// memory that a headless run, which plays nothing, would map for nothing.
// The browser build links it in.
struct Mixer {
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playingChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_SetPostMix) setPostMix = nullptr;
};

#ifdef __EMSCRIPTEN__
const Mixer* loadMixer(std::string&) {
    static const Mixer linked{Mix_OpenAudio,        Mix_CloseAudio,    Mix_QuerySpec,
                              Mix_AllocateChannels, Mix_QuickLoad_RAW, Mix_FreeChunk,
                              Mix_PlayChannel,      Mix_HaltChannel,   Mix_Playing,
                              Mix_Volume,           Mix_SetPostMix};
    return &linked;
}
#else
const Mixer* loadMixer(std::string& why) {
    static Mixer loaded;
    static void* library = nullptr;
    if (library) return &loaded;
    void* lib = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!lib) {
        why = SDL_GetError();
        return nullptr;
    }
    Mixer m;
    bool all = true;
    auto take = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)> >(SDL_LoadFunction(lib, name));
        all = all && fn;
    };
    take(m.openAudio, "Mix_OpenAudio");
    take(m.closeAudio, "Mix_CloseAudio");
    take(m.querySpec, "Mix_QuerySpec");
    take(m.allocateChannels, "Mix_AllocateChannels");
    take(m.quickLoadRaw, "Mix_QuickLoad_RAW");
    take(m.freeChunk, "Mix_FreeChunk");
    take(m.playChannel, "Mix_PlayChannel");
    take(m.haltChannel, "Mix_HaltChannel");
    take(m.playingChannel, "Mix_Playing");
    take(m.volume, "Mix_Volume");
    take(m.setPostMix, "Mix_SetPostMix");
    if (!all) {
        why = SDL_GetError();
        SDL_UnloadObject(lib);
        return nullptr;
    }
    loaded = m;
    library = lib;  // kept for the rest of the run
    return &loaded;
}
#endif

// Only called once loadMixer has succeeded: an output exists only then.
const Mixer& mixer() {
    std::string unused;
    return *loadMixer(unused);
}

int mixerVolume(float volume) {
    const float v = volume < 0 ? 0 : volume > 1 ? 1 : volume;
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

// Opens the device; the reason in `why` when there is none. When SDL's
// audio starts but no device opens, the audio subsystem is left running
// for the rest of the run: stopping it joins ALSA's device-watching thread,
// which sleeps in tenths of a second, and that wait would be a tenth of a
// second more before the first frame of a machine without a sound card.
bool openDevice(std::string& why) {
    quietAlsa();
    const Mixer* m = nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    // A device that opens at all, before the mixer and its long tail of
    // codec libraries are loaded for it: without one, loading them only
    // slows the window opening beside this thread.
    SDL_AudioSpec want{};
    want.freq = MIX_DEFAULT_FREQUENCY;
    want.format = MIX_DEFAULT_FORMAT;
    want.channels = 2;
    want.samples = 1024;
    const SDL_AudioDeviceID probe = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (probe == 0) {
        why = SDL_GetError();
        return false;
    }
    SDL_CloseAudioDevice(probe);
    if (m = loadMixer(why); !m) return false;
    if (m->openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = Mix_GetError();
        return false;
    }
    return true;
}

void sayNoDevice(const std::string& why) {
    log::systemOnce("no-sound-device", "no sound device (" + why + "): the game runs silent");
}

}  // namespace

SdlAudioOutput::SdlAudioOutput(bool mixerOpen)
    : channelVoice_(kChannels, 0), state_(mixerOpen ? State::Open : State::Waiting) {
    if (mixerOpen) startMixing();
}

void SdlAudioOutput::startMixing() {
    mixer().allocateChannels(kChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The limiter works on the 16-bit samples the mixer is opened with; on
    // a device of another format the voices keep their full volume.
    if (!mixer().querySpec(&rate, &format, &channels) || format != AUDIO_S16SYS) return;
    limiter_ = std::make_unique<PeakLimiter>(rate, channels);
    mixer().setPostMix(
        [](void* limiter, Uint8* stream, int bytes) {
            static_cast<PeakLimiter*>(limiter)->process(reinterpret_cast<int16_t*>(stream),
                                                        static_cast<size_t>(bytes) / 2);
        },
        limiter_.get());
}

int SdlAudioOutput::channelVolume(float volume) const {
    return mixerVolume(limiter_ ? volume * PeakLimiter::kHeadroom : volume);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (state_ != State::Open) return;
    mixer().setPostMix(nullptr, nullptr);
    mixer().haltChannel(-1);
    for (auto& [clip, converted] : chunks_)
        mixer().freeChunk(converted.chunk);
    mixer().closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::openMixer() {
    if (state_ != State::Waiting) return state_ == State::Open;
    std::string why;
    if (!openDevice(why)) {
        state_ = State::Failed;
        waiting_.clear();
        sayNoDevice(why);
        return false;
    }
    state_ = State::Open;
    startMixing();
    for (const WaitingLoop& w : waiting_)
        start(w.voice, w.clip, true, w.volume);
    waiting_.clear();
    return true;
}

Mix_Chunk* SdlAudioOutput::chunkFor(const AudioClipPtr& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    Converted c;
    c.clip = clip;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The first play of a clip made lazily makes its samples, here.
    const std::vector<int16_t>& samples = clip->samples();
    if (!samples.empty() && clip->sampleRate > 0 && mixer().querySpec(&rate, &format, &channels)) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, format,
                              static_cast<Uint8>(channels), rate) >= 0) {
            const int bytes = static_cast<int>(samples.size() * sizeof(int16_t));
            c.pcm.resize(static_cast<size_t>(bytes) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
            std::memcpy(c.pcm.data(), samples.data(), static_cast<size_t>(bytes));
            cvt.len = bytes;
            cvt.buf = c.pcm.data();
            if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
                c.pcm.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : bytes));
                c.chunk = mixer().quickLoadRaw(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
            }
        }
        if (!c.chunk)
            log::systemOnce("sound-convert-" + clip->name,
                            "sound \"" + clip->name + "\" cannot be played: " + SDL_GetError());
    }
    Mix_Chunk* chunk = c.chunk;
    chunks_.emplace(clip.get(), std::move(c));
    return chunk;
}

VoiceId SdlAudioOutput::play(const AudioClipPtr& clip, bool loop, float volume) {
    if (!clip) return kNoVoice;
    const VoiceId voice = nextVoice_++;
    if (state_ == State::Waiting && loop) waiting_.push_back({voice, clip, volume});
    if (state_ != State::Open) return voice;
    return start(voice, clip, loop, volume);
}

VoiceId SdlAudioOutput::start(VoiceId voice, const AudioClipPtr& clip, bool loop, float volume) {
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return voice;
    // The volume is set on a free channel before it starts, so the first
    // samples do not come out at the previous voice's level.
    int channel = -1;
    for (int i = 0; i < kChannels && channel < 0; ++i)
        if (!mixer().playingChannel(i)) channel = i;
    if (channel < 0) return voice;  // every channel busy: this one goes unheard
    mixer().volume(channel, channelVolume(volume));
    if (mixer().playChannel(channel, chunk, loop ? -1 : 0) < 0) return voice;
    channelVoice_[channel] = voice;
    return voice;
}

int SdlAudioOutput::channelOf(VoiceId voice) const {
    if (voice <= 0) return -1;
    for (int i = 0; i < kChannels; ++i)
        if (channelVoice_[i] == voice) return i;
    return -1;
}

void SdlAudioOutput::stop(VoiceId voice) {
    std::erase_if(waiting_, [voice](const WaitingLoop& w) { return w.voice == voice; });
    const int channel = channelOf(voice);
    if (channel < 0) return;
    mixer().haltChannel(channel);
    channelVoice_[channel] = 0;
}

void SdlAudioOutput::setVolume(VoiceId voice, float volume) {
    for (WaitingLoop& w : waiting_)
        if (w.voice == voice) w.volume = volume;
    const int channel = channelOf(voice);
    if (channel >= 0) mixer().volume(channel, channelVolume(volume));
}

bool SdlAudioOutput::playing(VoiceId voice) const {
    for (const WaitingLoop& w : waiting_)
        if (w.voice == voice) return true;
    const int channel = channelOf(voice);
    return channel >= 0 && mixer().playingChannel(channel);
}

namespace {

bool attachOpened(World& world, bool opened, const std::string& why) {
    if (opened) {
        attachAudioOutput(world, std::make_unique<SdlAudioOutput>());
        return true;
    }
    sayNoDevice(why);
    attachAudioOutput(world, std::make_unique<SilentAudioOutput>(world));
    return false;
}

}  // namespace

bool attachSdlAudio(World& world) {
    std::string why;
    const bool opened = openDevice(why);
    return attachOpened(world, opened, why);
}

SdlAudioOpening::SdlAudioOpening() {
#ifdef __EMSCRIPTEN__
    opened_ = openDevice(why_);
#else
    thread_ = std::thread([this] { opened_ = openDevice(why_); });
#endif
}

SdlAudioOpening::~SdlAudioOpening() {
    wait();
    if (opened_ && !attached_) {  // the window did not open: nothing will play
        mixer().closeAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOpening::wait() {
    if (thread_.joinable()) thread_.join();
}

bool SdlAudioOpening::attach(World& world) {
    wait();
    attached_ = true;
    return attachOpened(world, opened_, why_);
}

SdlAudioOutput& attachSdlAudioOnFirstInput(World& world) {
    auto output = std::make_unique<SdlAudioOutput>(false);
    SdlAudioOutput& out = *output;
    attachAudioOutput(world, std::move(output));
    return out;
}

}  // namespace platform
