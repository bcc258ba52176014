// Makes a replay's presses that were made in an update (the back key, a
// lost focus) at the same place: after the frame's fixed steps. Sits on the
// match manager's object; does nothing unless a replay plays.
#pragma once

#include "platform/core/component.h"

namespace game {

class ReplayDriver final : public platform::Behaviour<ReplayDriver> {
  public:
    void update() override;
};

}  // namespace game
