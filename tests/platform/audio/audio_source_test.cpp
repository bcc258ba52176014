/*
 * Checks how an audio source starts, mutes, stops and forgets the voices it asks of an output, and
 * how the silent output times its voices. The fixture attaches an output that records each voice
 * under a number, counting from 1 in the order of play, so voices[2] is the second sound a test
 * started. The silent output's tests let the world's time run instead and ask which voices still
 * play. The last tests cover clips made on first read and the refusal of a null output.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/audio/audio_output.h"
#include "platform/core/world.h"
#include "platform/headless/headless_backend.h"

namespace {

using platform::AudioClip;
using platform::AudioClipPtr;
using platform::VoiceId;

// The samples are all zero: only the name and the length matter here, and the length is the
// seconds times the sample rate, cut to whole frames.
AudioClipPtr makeClip(const std::string& name, double seconds) {
    return std::make_shared<AudioClip>(
        name, std::vector<int16_t>(static_cast<size_t>(seconds * AudioClip::kSampleRate)));
}

// Remembers every voice it was given, as a mixer's channels would hold them.
class RecordingOutput : public platform::AudioOutput {
  public:
    // A voice that was stopped stays in the map with playing set to false, so a test can still
    // look at it. The default for playing lets a new voice be built from its first three fields.
    struct Voice {
        std::string clip;
        bool loop;
        float volume;
        bool playing = true;
    };
    std::map<VoiceId, Voice> voices;

    VoiceId play(const AudioClipPtr& clip, bool loop, float volume) override {
        voices[next_] = {clip->name, loop, volume};
        return next_++;
    }
    void stop(VoiceId v) override {
        // Without the count check, operator[] would add an entry for an unknown number and upset
        // the map's size, which one test uses to learn voice numbers.
        if (voices.count(v)) voices[v].playing = false;
    }
    void setVolume(VoiceId v, float volume) override {
        if (voices.count(v)) voices[v].volume = volume;
    }
    bool playing(VoiceId v) const override {
        auto it = voices.find(v);
        return it != voices.end() && it->second.playing;
    }

  private:
    // Every new output counts from 1 again, so two outputs hand out the same numbers; the test of
    // a replaced output depends on this.
    VoiceId next_ = 1;
};

class AudioSourceTest : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, so the world must stand before the output
    // and the object made in it.
    platform::World world;
    // The world takes ownership of the output and hands back a reference to it. The cast down
    // holds because that is the very object passed in.
    RecordingOutput& out = static_cast<RecordingOutput&>(
        platform::attachAudioOutput(world, std::make_unique<RecordingOutput>()));
    platform::GameObject& object = world.createObject("Music");
    platform::AudioSource& source = *object.addComponent<platform::AudioSource>();
    AudioClipPtr music = makeClip("music", 30);
    AudioClipPtr click = makeClip("click", 0.1);
};

TEST_F(AudioSourceTest, PlayReplacesWhatThePlayerPlayed) {
    source.clip = music;
    source.loop = true;
    source.play();
    source.play();  // the menu asks for the music again: it restarts
    ASSERT_EQ(out.voices.size(), 2u);
    EXPECT_FALSE(out.voices[1].playing);
    EXPECT_TRUE(out.voices[2].playing);
    EXPECT_TRUE(out.voices[2].loop);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.playCount(), 2);
    EXPECT_EQ(source.lastClipName(), "music");

    source.clip = nullptr;
    source.play();  // nothing to play: nothing changes
    EXPECT_TRUE(out.voices[2].playing);
    EXPECT_EQ(source.playCount(), 2);
}

TEST_F(AudioSourceTest, MuteSilencesTheClipAndTheOneShotsAndUnmuteRestoresThem) {
    source.clip = music;
    source.loop = true;
    source.setVolume(0.5f);
    source.play();
    source.playOneShot(click, 0.6f);
    source.setMute(true);
    source.playOneShot(click, 1.0f);  // asked while muted: counted, and silent
    // Voice 1 is the music, voice 2 the one-shot played before the mute and voice 3 the one asked
    // for during it.
    EXPECT_EQ(out.voices[1].volume, 0.0f);
    EXPECT_EQ(out.voices[2].volume, 0.0f);
    EXPECT_EQ(out.voices[3].volume, 0.0f);
    EXPECT_TRUE(out.voices[1].playing) << "muted music goes on, unheard";
    EXPECT_EQ(source.playCount(), 3);
    EXPECT_EQ(source.lastClipName(), "click");

    source.setMute(false);
    // Each voice returns to the source's volume times its own scale: 0.5 for the music, 0.5 * 0.6
    // = 0.3 for the first one-shot and 0.5 * 1.0 for the second. The source therefore has to
    // remember the scale of a one-shot even when it began muted.
    EXPECT_FLOAT_EQ(out.voices[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(out.voices[2].volume, 0.3f);  // the source's volume scales one-shots
    EXPECT_FLOAT_EQ(out.voices[3].volume, 0.5f);
    source.setVolume(2);
    EXPECT_FLOAT_EQ(out.voices[1].volume, 1.0f) << "volume is kept within [0, 1]";
}

TEST_F(AudioSourceTest, StopAndHidingEndEveryVoice) {
    source.clip = music;
    source.play();
    source.playOneShot(click);
    source.stop();
    EXPECT_FALSE(out.voices[1].playing);
    EXPECT_FALSE(out.voices[2].playing);
    EXPECT_FALSE(source.isPlaying());

    source.play();
    // Voice 3 is the clip played again after the stop; hiding the object must end it with no call
    // to stop.
    object.setActive(false);
    EXPECT_FALSE(out.voices[3].playing);
}

TEST_F(AudioSourceTest, AClonePlaysOnItsOwn) {
    source.clip = music;
    source.setVolume(0.25f);
    source.play();
    // The copy is made while the original plays. Settings such as the volume carry over, but the
    // voice and the play count do not.
    auto* copy = world.instantiate(object).getComponent<platform::AudioSource>();
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->playCount(), 0);
    EXPECT_EQ(copy->volume(), 0.25f);
    copy->stop();
    EXPECT_TRUE(source.isPlaying()) << "the copy must not hold the original's voice";
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectIsFirstShown) {
    platform::GameObject& later = world.createObject("Loop");
    // The object is hidden before the component is added, which leaves time to set the clip and
    // playOnAwake before it is first shown.
    later.setActive(false);
    auto* loopPlayer = later.addComponent<platform::AudioSource>();
    loopPlayer->clip = music;
    loopPlayer->loop = true;
    loopPlayer->playOnAwake = true;
    EXPECT_EQ(loopPlayer->playCount(), 0);
    later.setActive(true);
    EXPECT_TRUE(loopPlayer->isPlaying());
}

TEST_F(AudioSourceTest, VoicesOfAReplacedOutputAreForgotten) {
    source.clip = music;
    source.play();  // voice 1 of the first output
    auto& mixer = static_cast<RecordingOutput&>(
        platform::attachAudioOutput(world, std::make_unique<RecordingOutput>()));
    auto* effects = world.createObject("Effects").addComponent<platform::AudioSource>();
    // Both sources have now been given the number 1, each by a different output. If the first
    // source still used its old number, the stop and mute below would hit this sound.
    effects->playOneShot(click);  // voice 1 of the new output
    EXPECT_FALSE(source.isPlaying());
    source.stop();
    source.setMute(true);
    EXPECT_TRUE(mixer.voices[1].playing) << "another player's sound, not this one's";
    EXPECT_EQ(mixer.voices[1].volume, 1.0f);
}

TEST(SilentAudioOutput, VoicesLastAsLongAsTheirClipInUnscaledTime) {
    platform::World world;
    auto& out = platform::audioOutputOf(world);
    ASSERT_NE(dynamic_cast<platform::SilentAudioOutput*>(&out), nullptr)
        << "a world without a backend's output gets a silent one";
    // With a time scale of 0 the scaled clock stands still, so voices can only end if they are
    // timed by the unscaled one.
    world.setTimeScale(0);  // a paused game: sound plays on
    // A clip made lazily is timed by its length and never made: nothing hears it.
    auto lazy = std::make_shared<AudioClip>("coin", AudioClip::kSampleRate / 2,
                                            [] { return std::vector<int16_t>(); });
    // The lazy clip has half a second of frames: it still plays after 0.4 seconds and has ended
    // after 0.6.
    VoiceId shot = out.play(lazy, false, 1);
    VoiceId music = out.play(makeClip("music", 0.5), true, 1);
    EXPECT_EQ(out.play(nullptr, false, 1), platform::kNoVoice);
    platform::runSeconds(world, 0.4);
    EXPECT_TRUE(out.playing(shot));
    platform::runSeconds(world, 0.2);
    EXPECT_FALSE(out.playing(shot));
    EXPECT_TRUE(out.playing(music)) << "a loop plays until stopped";
    out.stop(music);
    EXPECT_FALSE(out.playing(music));
    EXPECT_FALSE(lazy->made());
}

// A crowded step plays a sound for every meal, hundreds at once: each
// voice must still answer for itself however many share the output, and
// whichever of them ended, were stopped or were played since.
TEST(SilentAudioOutput, ManyVoicesAtOnceEachKeepTheirOwnEndVolumeAndStop) {
    platform::World world;
    // The cast relies on a world with no output attached getting a silent one, which the test
    // above checks.
    auto& out = static_cast<platform::SilentAudioOutput&>(platform::audioOutputOf(world));
    struct Played {
        VoiceId id;
        double seconds;
        bool stopped;
    };
    std::vector<Played> played;
    for (int i = 0; i < 300; ++i) {
        // Lengths cycle from 0.1 to 0.7 seconds while every fifth voice is stopped. As 5 and 7
        // share no factor, each length occurs both among the stopped voices and among those left
        // alone.
        const double seconds = 0.1 * (1 + i % 7);
        played.push_back({out.play(makeClip("meal", seconds), false, 0.5f), seconds, i % 5 == 0});
    }
    for (const Played& p : played)
        if (p.stopped) out.stop(p.id);
    // A point midway between the 0.3 and 0.4 second clips, so the size of a time step cannot tip
    // either group to the wrong side.
    platform::runSeconds(world, 0.35);
    // Played after some ended: the list sweeps them out here.
    const VoiceId late = out.play(makeClip("late", 1), false, 1);
    // Voice 151 lasts 0.1 * (1 + 4) = 0.5 seconds and was not stopped, so it is still playing. Its
    // neighbour 152 lasts 0.6 seconds and must keep its own volume.
    out.setVolume(played[151].id, 0.25f);
    for (const Played& p : played) {
        const bool expected = !p.stopped && p.seconds > 0.39;  // the clock stands near 0.35
        EXPECT_EQ(out.playing(p.id), expected) << "voice " << p.id;
    }
    EXPECT_TRUE(out.playing(late));
    EXPECT_EQ(out.volumeOf(played[151].id), 0.25f);
    EXPECT_EQ(out.volumeOf(played[152].id), 0.5f);
    platform::runSeconds(world, 1);
    for (const Played& p : played)
        EXPECT_FALSE(out.playing(p.id));
    EXPECT_FALSE(out.playing(late));
}

TEST_F(AudioSourceTest, MoreOneShotsThanItsRoomAreAllMutedAndStopped) {
    std::vector<VoiceId> shots;
    for (int i = 0; i < 200; ++i) {
        source.playOneShot(click);
        // The map never loses an entry and numbers start at 1, so its size is the number of the
        // voice just played.
        shots.push_back(VoiceId(out.voices.size()));
    }
    // These voices end without the source being told, so it can only find out by asking the
    // output. The one-shot that follows is played with a mix of ended and live voices on its list.
    for (size_t i = 0; i < shots.size(); i += 3)
        out.voices[shots[i]].playing = false;  // ended, as a mixer's channel does
    source.playOneShot(click);
    source.setMute(true);
    for (VoiceId v : shots) {
        // An ended voice makes no sound, so its volume is not checked.
        if (!out.voices[v].playing) continue;
        EXPECT_EQ(out.voices[v].volume, 0.0f) << "voice " << v;
    }
    source.stop();
    for (const auto& [id, voice] : out.voices)
        EXPECT_FALSE(voice.playing) << "voice " << id;
}

TEST(AudioClip, ALazyClipIsMadeOnItsFirstReadOnly) {
    int made = 0;
    const AudioClip clip("tone", 4, [&] {
        ++made;
        // The clip was declared with 4 frames, so the 3 samples made are filled up with a zero to
        // {1, 2, 3, 0}.
        return std::vector<int16_t>{1, 2, 3};  // one short: the clip keeps its length
    });
    EXPECT_EQ(clip.frames(), 4u);
    EXPECT_FALSE(clip.made());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(clip.samples(), (std::vector<int16_t>{1, 2, 3, 0}));
    // A second read must reuse the samples already made, which the count of 1 below confirms.
    EXPECT_EQ(clip.samples().size(), 4u);
    EXPECT_TRUE(clip.made());
    EXPECT_EQ(made, 1);
}

TEST(AudioOutputDeathTest, AWorldIsNeverGivenNoOutput) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The world is created inside the statement because that statement runs in a child process,
    // and the expected death happens there.
    EXPECT_DEATH(
        {
            platform::World world;
            platform::attachAudioOutput(world, nullptr);
        },
        "attachAudioOutput needs an output: pass a SilentAudioOutput");
}

}  // namespace
