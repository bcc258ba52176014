// The one sound-cue dispatcher: callers name a cue, the dispatcher picks the
// clip of that slot and hands it to the music player (cue 0) or the effects
// player (every other cue) at the cue's volume.
//
// The dispatcher and its three players live on one keep-alive object made by
// installAudio, so the mute switches that the settings set survive scene
// loads, and Instance finds the same dispatcher in every scene.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/scene_singleton.h"

namespace platform {
class World;
}

namespace game {

enum class MenuSounds {
    BG = 0,
    Button = 1,
    nextClick = 2,
    Loading = 3,
    LoadingIn = 4,
    LoadingOut = 5,
    MenuIntro = 6,
    CharacterSound = 7,
    VSSound = 8,
};

enum class InGameSounds {
    BG = 0,
    Button = 1,
    Shoot = 2,
    CarIdle = 3,
    Accelerate = 4,
    LevelComplete = 5,
    LevelFail = 6,
};

class AudioClipManager final : public platform::Behaviour<AudioClipManager> {
  public:
    // Indexed by cue number; an entry may be empty.
    std::vector<platform::AudioClipPtr> Sounds;
    platform::Ref<platform::AudioSource> musicPlayer;
    platform::Ref<platform::AudioSource> effectsPlayer;
    platform::Ref<platform::AudioSource> loopPlayer;

    // The dispatcher of the loaded scenes, or nullptr when there is none.
    static AudioClipManager* Instance();

    void Play(MenuSounds menuSound);
    void Play(InGameSounds soundIndex);
    void Play(int soundIndex);

    void remapRefs(const platform::CloneMap& map) override;

  private:
    bool canPlay(int index) const;
    void route(int cue, float effectVolume);

    static constexpr platform::SceneSingleton<AudioClipManager> _instance{};
};

// The dispatcher of this world, made (keep-alive, with its music, effects
// and loop players) on first call; later calls return the same one.
AudioClipManager& installAudio(platform::World& world);

// Plays a menu cue through the dispatcher of the loaded scenes, if any.
void playMenuCue(MenuSounds cue);

}  // namespace game
