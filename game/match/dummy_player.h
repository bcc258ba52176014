// A dummy player: the copy of an eaten food dot that the eating body is seen
// to swallow. The real dot has already moved elsewhere; this sprite flies
// into the body for 0.2 s and hides. The match manager keeps a ring of them.
#pragma once

#include "platform/core/component.h"
#include "platform/core/entity.h"

namespace platform {
class GameObject;
}

namespace game {

class dummyPlayer final : public platform::Behaviour<dummyPlayer> {
  public:
    bool isMoveToPlayer = false;
    platform::Ref<platform::GameObject> targetPlayer;

    void deActive();
    void fixedUpdate() override;
};

}  // namespace game
