// The sound settings (music on, effects on) and two further flags (hint,
// notification): loading them from the store, saving them, and applying the
// sound pair to the music, loop and effects players.
//
// Flags are stored as ints and only 1 reads as on, so a damaged or foreign
// value turns a setting off rather than on.
#pragma once

#include <string>

#include "game/progress/progress_keys.h"
#include "platform/core/service.h"

namespace game {

// The flags as last read or set, held by the world so that they outlive
// scenes; all off until read from the store.
struct SettingFlags : platform::Service {
    bool music = false;
    bool sound = false;
    bool Notification = false;
    bool Hint = false;
};

class SETTINGUTILS {
  public:
    SETTINGUTILS() = delete;

    // The flags of the running world (attachServices attaches them).
    static SettingFlags& flags();
    static constexpr const char* NotifKey = progress_keys::kNotification;

    static void GetSaved_MusicStatus();
    static void GetSaved_SoundStatus();
    static void saveMusicKey();
    static void saveSoundKey();
    // Mutes or unmutes the three players of the sound dispatcher.
    static void SetSoundStatus();
    static void GetSaved_HintStatus();
    static bool GetSaved_Notificationtatus();
    static void saveHintKey();
    static void saveNotifytKey();

  private:
    static constexpr const char* musicKEY = progress_keys::kMusic;
    static constexpr const char* soundKEY = progress_keys::kSound;
    static constexpr const char* HintKEY = progress_keys::kHint;
};

}  // namespace game
