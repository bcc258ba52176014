/*
 * Moves the setting flags between the progress store and the world's SettingFlags, and applies the
 * sound pair to the audio players. Loading fills a flag from the store; saving writes the flag as
 * it stands in memory, so a caller changes flags() first and saves afterwards.
 */
#include "game/progress/setting_utils.h"

#include "game/audio/audio_clip_manager.h"
#include "game/progress/progress_store.h"
#include "platform/core/assert.h"
#include "platform/core/world.h"

namespace game {

namespace {

void storeFlag(const std::string& key, bool on) {
    progressStore().setInt(key, on ? 1 : 0);
}

// Absent reads as on; present reads as on only when it holds 1.
bool readFlagDefaultOn(const std::string& key) {
    auto& store = progressStore();
    // Absent gives true and a stored 1 gives true, while 0 or 7 gives false.
    return !store.hasKey(key) || store.getInt(key, 0) == 1;
}

// As readFlagDefaultOn, but an absent flag is stored as on, so the first
// run writes the switches the settings page shows.
bool readFlagStoringDefaultOn(const std::string& key) {
    // Tested before reading, because getInt's default of 0 would make an absent flag read as off.
    if (!progressStore().hasKey(key)) {
        storeFlag(key, true);
        return true;
    }
    return progressStore().getInt(key, 0) == 1;
}

}  // namespace

SettingFlags& SETTINGUTILS::flags() {
    platform::World* world = platform::World::current();
    SPIN_ASSERT(world,
                "settings used with no world running: read them from a component, or ask "
                "world.service<SettingFlags>() of the world at hand");
    return world->service<SettingFlags>();
}

void SETTINGUTILS::GetSaved_MusicStatus() {
    flags().music = readFlagStoringDefaultOn(musicKEY);
    // Must follow the assignment, as it reads the flags and not the store. It applies both of
    // them, so a sound flag not loaded yet still counts as off here.
    SetSoundStatus();
}

void SETTINGUTILS::GetSaved_SoundStatus() {
    flags().sound = readFlagStoringDefaultOn(soundKEY);
    SetSoundStatus();
}

void SETTINGUTILS::saveMusicKey() {
    storeFlag(musicKEY, flags().music);
    SetSoundStatus();
}

void SETTINGUTILS::saveSoundKey() {
    storeFlag(soundKEY, flags().sound);
    SetSoundStatus();
}

void SETTINGUTILS::SetSoundStatus() {
    AudioClipManager* audio = AudioClipManager::Instance();
    // With no dispatcher the flags keep their values, and a later call applies them.
    if (!audio) return;
    if (audio->musicPlayer) audio->musicPlayer->setMute(!flags().music);
    // Loops and effects share the sound flag; music has its own.
    if (audio->loopPlayer) audio->loopPlayer->setMute(!flags().sound);
    if (audio->effectsPlayer) audio->effectsPlayer->setMute(!flags().sound);
}

void SETTINGUTILS::GetSaved_HintStatus() {
    // Unlike the sound pair, an absent hint flag is left absent in the store.
    flags().Hint = readFlagDefaultOn(HintKEY);
}

bool SETTINGUTILS::GetSaved_Notificationtatus() {
    flags().Notification = readFlagDefaultOn(NotifKey);
    return flags().Notification;
}

void SETTINGUTILS::saveHintKey() {
    storeFlag(HintKEY, flags().Hint);
}

void SETTINGUTILS::saveNotifytKey() {
    storeFlag(NotifKey, flags().Notification);
}

}  // namespace game
