// The reward-video offer: every third match a play button opens this popup
// instead of starting the match. Accept plays a rewarded video, and when its
// reward is earned the match starts with a big body; decline starts the
// match at once; close goes back to the main menu.
#pragma once

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/scene_singleton.h"

namespace platform {
class GameObject;
}

namespace game {

class watchVideoPop2 final : public platform::Behaviour<watchVideoPop2> {
  public:
    static constexpr platform::SceneSingleton<watchVideoPop2> mee{};
    platform::Ref<platform::GameObject> popUp;
    platform::Ref<platform::GameObject> yesBtn;
    platform::Ref<platform::GameObject> noBtn;

    void open();
    void close();
    void yesClick();
    void videowithbig();
    void noClick();

    void awake() override;
};

}  // namespace game
