// The sound settings (music on, effects on) and two further flags (hint,
// notification): loading them from the store, saving them, and applying the
// sound pair to the music, loop and effects players.
//
// Flags are stored as ints and only 1 reads as on, so a damaged or foreign
// value turns a setting off rather than on.
#pragma once

#include <string>

namespace game {

class SETTINGUTILS {
  public:
    SETTINGUTILS() = delete;

    static bool music;
    static bool sound;
    static bool Notification;
    static bool Hint;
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

    // Back to the program-start values (tests; the flags outlive scenes).
    static void resetSharedState();

  private:
    static const std::string musicKEY;
    static const std::string soundKEY;
    static const std::string HintKEY;
};

}  // namespace game
