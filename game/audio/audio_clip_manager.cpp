/*
 * Turns a cue number into sound. The Play overloads reduce their argument to an index and a
 * volume, then route checks the slot and picks the player. installAudio builds the object that
 * Instance later finds, and playMenuCue does nothing when there is none.
 */
#include "game/audio/audio_clip_manager.h"

#include "platform/core/clone_map.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace game {

AudioClipManager* AudioClipManager::Instance() {
    return _instance.find();
}

bool AudioClipManager::canPlay(int index) const {
    // The bounds are tested before Sounds is indexed, so -1 or a number past the end is refused
    // without being read.
    return index >= 0 && index < static_cast<int>(Sounds.size()) && Sounds[index] != nullptr;
}

void AudioClipManager::route(int cue, float effectVolume) {
    if (!canPlay(cue)) return;
    // Cue 0 replaces the music player's clip and loops it; effectVolume is not applied to it.
    if (cue == 0) {
        if (!musicPlayer) return;
        musicPlayer->clip = Sounds[0];
        musicPlayer->loop = true;
        musicPlayer->play();
        return;
    }
    if (effectsPlayer) effectsPlayer->playOneShot(Sounds[cue], effectVolume);
}

void AudioClipManager::Play(MenuSounds menuSound) {
    int cue = static_cast<int>(menuSound);
    bool quiet = menuSound == MenuSounds::LoadingIn || menuSound == MenuSounds::LoadingOut;
    route(cue, quiet ? 0.6f : 1.0f);
}

void AudioClipManager::Play(InGameSounds soundIndex) {
    int cue = static_cast<int>(soundIndex);
    // Both enums index the same Sounds list, so slot 5 plays at 0.8 as LevelComplete, at 0.6 as
    // LoadingOut, and at 1.0 through the int overload.
    route(cue, soundIndex == InGameSounds::LevelComplete ? 0.8f : 1.0f);
}

void AudioClipManager::Play(int soundIndex) {
    route(soundIndex, 1.0f);
}

void AudioClipManager::remapRefs(const platform::CloneMap& map) {
    map.remap(musicPlayer);
    map.remap(effectsPlayer);
    map.remap(loopPlayer);
}

AudioClipManager& installAudio(platform::World& world) {
    // Checked before anything is created, so a repeated call adds no second set of players.
    if (auto* existing = world.findObjectOfType<AudioClipManager>()) return *existing;
    platform::GameObject& root = world.createObject("AudioClipManager");
    world.keepAlive(root);
    auto makePlayer = [&](const char* name) {
        platform::GameObject& o = world.createObject(name, &root);
        return o.addComponent<platform::AudioSource>();
    };
    auto* manager = root.addComponent<AudioClipManager>();
    manager->musicPlayer = makePlayer("MusicPlayer");
    manager->effectsPlayer = makePlayer("EffectsPlayer");
    manager->loopPlayer = makePlayer("LoopPlayer");
    return *manager;
}

void playMenuCue(MenuSounds cue) {
    if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(cue);
}

}  // namespace game
