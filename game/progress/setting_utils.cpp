#include "game/progress/setting_utils.h"

#include "game/audio/audio_clip_manager.h"
#include "game/progress/progress_store.h"

namespace game {

bool SETTINGUTILS::music = false;
bool SETTINGUTILS::sound = false;
bool SETTINGUTILS::Notification = false;
bool SETTINGUTILS::Hint = false;
const std::string SETTINGUTILS::NotifKey = "NotifKey";
const std::string SETTINGUTILS::musicKEY = "mkey";
const std::string SETTINGUTILS::soundKEY = "skey";
const std::string SETTINGUTILS::HintKEY = "Hintkey";

namespace {

void storeFlag(const std::string& key, bool on) {
    progressStore().setInt(key, on ? 1 : 0);
}

// Absent reads as on; present reads as on only when it holds 1.
bool readFlagDefaultOn(const std::string& key) {
    auto& store = progressStore();
    return !store.hasKey(key) || store.getInt(key, 0) == 1;
}

// As readFlagDefaultOn, but an absent flag is stored as on, so the first
// run writes the switches the settings page shows.
bool readFlagStoringDefaultOn(const std::string& key) {
    if (!progressStore().hasKey(key)) {
        storeFlag(key, true);
        return true;
    }
    return progressStore().getInt(key, 0) == 1;
}

}  // namespace

void SETTINGUTILS::GetSaved_MusicStatus() {
    music = readFlagStoringDefaultOn(musicKEY);
    SetSoundStatus();
}

void SETTINGUTILS::GetSaved_SoundStatus() {
    sound = readFlagStoringDefaultOn(soundKEY);
    SetSoundStatus();
}

void SETTINGUTILS::saveMusicKey() {
    storeFlag(musicKEY, music);
    SetSoundStatus();
}

void SETTINGUTILS::saveSoundKey() {
    storeFlag(soundKEY, sound);
    SetSoundStatus();
}

void SETTINGUTILS::SetSoundStatus() {
    AudioClipManager* audio = AudioClipManager::Instance();
    if (!audio) return;
    if (audio->musicPlayer) audio->musicPlayer->setMute(!music);
    if (audio->loopPlayer) audio->loopPlayer->setMute(!sound);
    if (audio->effectsPlayer) audio->effectsPlayer->setMute(!sound);
}

void SETTINGUTILS::GetSaved_HintStatus() {
    Hint = readFlagDefaultOn(HintKEY);
}

bool SETTINGUTILS::GetSaved_Notificationtatus() {
    Notification = readFlagDefaultOn(NotifKey);
    return Notification;
}

void SETTINGUTILS::saveHintKey() {
    storeFlag(HintKEY, Hint);
}

void SETTINGUTILS::saveNotifytKey() {
    storeFlag(NotifKey, Notification);
}

void SETTINGUTILS::resetSharedState() {
    music = sound = Notification = Hint = false;
}

}  // namespace game
