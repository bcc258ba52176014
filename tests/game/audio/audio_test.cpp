/*
 * Checks how AudioClipManager turns a cue, given as a menu enum, a match enum or a plain number,
 * into a clip on the music or the effects player. The fixture fills the sound list with clips
 * named after their index, so the last clip's name tells which slot was used, and the play counts
 * tell which player.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/audio/audio_clip_manager.h"
#include "testkit/game_fixture.h"

namespace {

using game::AudioClipManager;
using game::InGameSounds;
using game::MenuSounds;

// The samples are 441 zeros, so the clip is silent; the tests only go by its name.
platform::AudioClipPtr clip(const std::string& name) {
    return std::make_shared<platform::AudioClip>(name, std::vector<int16_t>(441));
}

class Audio : public spintest::GameFixture {
  protected:
    // Installed in the base fixture's world, which is constructed before this member.
    AudioClipManager& audio = game::installAudio(world);
    Audio() {
        for (int i = 0; i < 9; ++i)
            audio.Sounds.push_back(clip("slot" + std::to_string(i)));
    }
};

TEST_F(Audio, InstanceFindsTheOneDispatcherAndInstallIsIdempotent) {
    EXPECT_EQ(AudioClipManager::Instance(), &audio);
    EXPECT_EQ(&game::installAudio(world), &audio);
}

TEST_F(Audio, CuesRouteToTheirPlayer) {
    struct Case {
        const char* what;
        std::function<void()> play;
        bool music;
        std::string slot;
    };
    const Case cases[] = {
        {"menu BG", [&] { audio.Play(MenuSounds::BG); }, true, "slot0"},
        {"menu LoadingIn", [&] { audio.Play(MenuSounds::LoadingIn); }, false, "slot4"},
        {"menu Button", [&] { audio.Play(MenuSounds::Button); }, false, "slot1"},
        {"match BG", [&] { audio.Play(InGameSounds::BG); }, true, "slot0"},
        {"match LevelComplete", [&] { audio.Play(InGameSounds::LevelComplete); }, false, "slot5"},
        {"int 0", [&] { audio.Play(0); }, true, "slot0"},
        {"int 4", [&] { audio.Play(4); }, false, "slot4"},
    };
    for (const Case& c : cases) {
        // The players are shared by the cases, so each case is judged by how much the counts rise,
        // not by their totals.
        const int music = audio.musicPlayer->playCount();
        const int effects = audio.effectsPlayer->playCount();
        c.play();
        platform::AudioSource& player = c.music ? *audio.musicPlayer : *audio.effectsPlayer;
        // Both players are checked, so a cue that also sounded on the wrong one would fail.
        EXPECT_EQ(audio.musicPlayer->playCount() - music, c.music ? 1 : 0) << c.what;
        EXPECT_EQ(audio.effectsPlayer->playCount() - effects, c.music ? 0 : 1) << c.what;
        EXPECT_EQ(player.lastClipName(), c.slot) << c.what;
    }
    EXPECT_TRUE(audio.musicPlayer->loop);
}

TEST_F(Audio, MissingOrEmptySlotsPlayNothing) {
    // Leaves slots 0 to 2 with slot 1 null. Cue 4 is then past the end, the menu button's slot 1
    // is empty, and -1 lies before the start.
    audio.Sounds.resize(3);
    audio.Sounds[1] = nullptr;
    const int effects = audio.effectsPlayer->playCount();
    audio.Play(4);
    audio.Play(InGameSounds::Accelerate);
    audio.Play(MenuSounds::Button);
    audio.Play(-1);
    EXPECT_EQ(audio.effectsPlayer->playCount(), effects);
}

}  // namespace
