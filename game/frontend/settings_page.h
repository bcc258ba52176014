// The settings popup of the menu scene: one sound button that switches the
// music and the effects on and off together, three joystick layouts (left
// hand, right hand, floating) and a close button back to the main menu.
#pragma once

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/scene_singleton.h"

namespace platform {
class GameObject;
}

namespace game {

class settingsPage final : public platform::Behaviour<settingsPage> {
  public:
    static constexpr platform::SceneSingleton<settingsPage> mee{};
    platform::Ref<platform::GameObject> leftHandTickMark;
    platform::Ref<platform::GameObject> rightHandTickMark;
    platform::Ref<platform::GameObject> floatingHandTickMark;
    platform::Ref<platform::GameObject> title;
    platform::Ref<platform::GameObject> popUp;
    platform::Ref<platform::GameObject> CloseBtn;
    platform::Ref<platform::GameObject> soundOn;
    platform::Ref<platform::GameObject> soundOff;

    void open();
    void close();
    void SoundOnOff();
    void leftHandToggleClick() { setJoyStickType(0); }
    void rightHandToggleClick() { setJoyStickType(1); }
    void floatHandToggleClick() { setJoyStickType(2); }
    void promoCodeClick();

    void awake() override;

  private:
    void setJoyStickType(int type);
    void SetToggles();

    float timeStamp = 0.15f;
};

}  // namespace game
