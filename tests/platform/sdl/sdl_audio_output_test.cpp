// Sound through SDL_mixer with SDL's dummy audio driver (set by ctest),
// which consumes samples in real time like a sound card, and the silent
// fallback when no device can be opened.
#include "platform/sdl/sdl_audio_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

using namespace platform;

AudioClipPtr tone(const char* name, double seconds) {
    // A square wave: 50 samples at 3000, 50 at -3000, repeated. A length of 0.05 seconds gives
    // kSampleRate / 20 samples.
    std::vector<int16_t> samples(static_cast<size_t>(seconds * AudioClip::kSampleRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>((i % 100) < 50 ? 3000 : -3000);
    return std::make_shared<AudioClip>(name, std::move(samples));
}

// Whether `done` came to hold within a few seconds of real time: the device
// plays in real time, on a machine that may be busy.
template <class Condition>
bool becomes(Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Restores an environment variable when the test ends.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        // had_ tells a variable that was unset from one that was empty, so the destructor can
        // unset it again.
        if (const char* old = std::getenv(name)) had_ = true, old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Kept as a pointer, not copied, so the string must outlive this object; the tests pass
    // literals.
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST(SdlAudioOutput, VoicesPlayAlongsideEachOtherUntilTheirClipEndsOrTheyStop) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    World world;
    ASSERT_TRUE(attachSdlAudio(world));
    AudioOutput& out = audioOutputOf(world);
    ASSERT_NE(dynamic_cast<SdlAudioOutput*>(&out), nullptr);

    const VoiceId music = out.play(tone("loop", 0.05), true, 0.5f);
    const VoiceId blip = out.play(tone("blip", 0.05), false, 1.0f);
    const VoiceId again = out.play(tone("blip-again", 0.05), false, 1.0f);
    EXPECT_NE(music, blip);
    EXPECT_NE(blip, again);
    EXPECT_TRUE(out.playing(music));
    EXPECT_TRUE(out.playing(blip));
    EXPECT_TRUE(out.playing(again));
    out.setVolume(music, 0.2f);
    out.stop(again);
    EXPECT_FALSE(out.playing(again));
    EXPECT_TRUE(out.playing(blip)) << "stopping one voice stopped another";

    // The one-shot ends; the loop of the same length goes on.
    ASSERT_TRUE(becomes([&] { return !out.playing(blip); })) << "the one-shot never ended";
    EXPECT_TRUE(out.playing(music));
    out.stop(music);
    EXPECT_FALSE(out.playing(music));

    // A voice whose channel went to a newer voice is not that voice.
    const VoiceId next = out.play(tone("next", 0.5), false, 1);
    EXPECT_TRUE(out.playing(next));
    out.stop(blip);
    EXPECT_TRUE(out.playing(next)) << "a stale voice stopped the one now on its channel";

    EXPECT_EQ(out.play(nullptr, false, 1), kNoVoice);
    EXPECT_FALSE(out.playing(kNoVoice));
}

TEST(SdlAudioOutput, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    int lines = 0;
    // The tap captures lines by reference, so it is removed before lines goes out of scope. Two
    // worlds fail to attach, yet one message is expected.
    log::setTap([&](const std::string& channel, log::Level, const std::string& line) {
        if (channel == "system" && line.find("no sound device") != std::string::npos) ++lines;
    });
    World world;
    EXPECT_FALSE(attachSdlAudio(world));
    World another;
    EXPECT_FALSE(attachSdlAudio(another));
    log::setTap(nullptr);
    EXPECT_EQ(lines, 1);
    AudioOutput& out = audioOutputOf(world);
    // The failed attach still leaves the world with an output that hands out voice ids.
    EXPECT_NE(dynamic_cast<SilentAudioOutput*>(&out), nullptr);
    EXPECT_NE(out.play(tone("blip", 0.1), false, 1), kNoVoice) << "silent voices still keep time";
}

}  // namespace

namespace {

TEST(SdlAudioOutput, AWaitingDeviceStartsTheLoopsAskedForMeanwhileWhenItOpens) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    World world;
    SdlAudioOutput& out = attachSdlAudioOnFirstInput(world);
    EXPECT_EQ(&audioOutputOf(world), &out);
    EXPECT_FALSE(out.mixerOpen());

    const VoiceId music = out.play(tone("loop", 0.05), true, 0.5f);
    const VoiceId dropped = out.play(tone("loop-stopped", 0.05), true, 0.5f);
    const VoiceId blip = out.play(tone("blip", 0.5), false, 1.0f);
    EXPECT_TRUE(out.playing(music)) << "a loop waiting for the device counts as playing";
    EXPECT_FALSE(out.playing(blip)) << "a one-shot before the device opens is past";
    out.stop(dropped);
    EXPECT_FALSE(out.playing(dropped));
    out.setVolume(music, 0.25f);

    ASSERT_TRUE(out.openMixer());
    EXPECT_TRUE(out.mixerOpen());
    EXPECT_TRUE(out.openMixer()) << "opening again is harmless";
    EXPECT_TRUE(out.playing(music));
    EXPECT_FALSE(out.playing(dropped)) << "a loop stopped while waiting started anyway";
    EXPECT_FALSE(out.playing(blip));
    // A one-shot as long as the loop's clip, played after it, has ended: the
    // loop has gone past its clip's end, and plays on.
    const VoiceId clock = out.play(tone("clock", 0.05), false, 1.0f);
    ASSERT_TRUE(becomes([&] { return !out.playing(clock); })) << "the device never played";
    EXPECT_TRUE(out.playing(music));
    const VoiceId later = out.play(tone("later", 0.5), false, 1.0f);
    EXPECT_TRUE(out.playing(later));
}

TEST(SdlAudioOutput, AWaitingDeviceThatCannotOpenStaysSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    World world;
    SdlAudioOutput& out = attachSdlAudioOnFirstInput(world);
    const VoiceId music = out.play(tone("loop", 0.05), true, 0.5f);
    EXPECT_FALSE(out.openMixer());
    // The failed opening ends the waiting loop, while a later play still hands out an id.
    EXPECT_FALSE(out.playing(music));
    EXPECT_NE(out.play(tone("blip", 0.1), false, 1), kNoVoice);
}

}  // namespace
