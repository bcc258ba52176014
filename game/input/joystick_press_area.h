// The free part of the match screen as the floating joystick's press area:
// a press anywhere that no button or panel takes brings the joystick under
// the finger, and the drag and release that follow steer it as if the ring
// itself had been pressed. The fixed layouts ignore it: their ring is where
// a thumb expects it, so a stray press elsewhere should not steer.
//
// It sits under every other element of the HUD, so the buttons and the
// leaderboard above it keep their presses. Only the finger that brought the
// joystick steers it; the joystick itself turns the others away.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer.h"

namespace game {

class JoystickPressArea final : public platform::Behaviour<JoystickPressArea>,
                          public platform::PointerHandler {
  public:
    // The layout value of the floating joystick.
    static constexpr int kFloatingLayout = 2;

    void onPointerDown(const platform::PointerEventData& e) override;
    void onDrag(const platform::PointerEventData& e) override;
    void onPointerUp(const platform::PointerEventData& e) override;
};

}  // namespace game
