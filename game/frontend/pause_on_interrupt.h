// Pauses a running match when the player is interrupted: the app loses focus
// or goes to the background, the screen turns upright (the game then asks to
// be turned back), or the back key (Escape, the phone's back key) is pressed. It opens the match's
// pause popup, as the pause button does; nothing happens while the result page shows, and a lost
// focus never stacks a second pause. The back key on the open popup is its RESUME: back closes the
// top popup everywhere else in the game too.
#pragma once

#include "platform/core/component.h"

namespace game {

class PauseOnInterrupt final : public platform::Behaviour<PauseOnInterrupt> {
  public:
    void update() override;

  private:
    void pauseIfRunning();

    bool hadFocus_ = true;
    bool wasUpright_ = false;
};

}  // namespace game
