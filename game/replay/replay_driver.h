// Makes a replay's presses that were made in an update (the back key, a
// lost focus) at the same place: after the frame's fixed steps. Sits on the
// match manager's object; does nothing unless a replay plays.
#pragma once

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/game_object.h"

namespace game {

class ReplayDriver final : public platform::Behaviour<ReplayDriver> {
  public:
    // The viewer's controls, hidden once the replay has played out: the
    // result page is then the replay's end.
    platform::Ref<platform::GameObject> controls;

    void update() override;
};

}  // namespace game
