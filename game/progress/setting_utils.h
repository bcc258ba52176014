// The sound settings (music on, effects on) and two further flags (hint,
// notification): loading them from the store, saving them, and applying the
// sound pair to the music, loop and effects players.
//
// Flags are stored as ints and only 1 reads as on, so a damaged or foreign
// value turns a setting off rather than on.
#pragma once

#include <string>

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
    static const std::string NotifKey;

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
    static const std::string musicKEY;
    static const std::string soundKEY;
    static const std::string HintKEY;
};

}  // namespace game
