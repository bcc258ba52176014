/*
 * Decides at the press whether the gesture goes to the floating joystick, and passes the drag and
 * release on only if it did. The joystick is looked up again at each event, so a missing one is
 * skipped.
 */
#include "game/input/joystick_press_area.h"

#include "game/input/virtualjoystick.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"

namespace game {

void JoystickPressArea::onPointerDown(const platform::PointerEventData& e) {
    forwarding_ = MatchSession::of(world()).joyStickType == kFloatingLayout && Virtualjoystick::mee;
    if (forwarding_) Virtualjoystick::mee->onPointerDown(e);
}

void JoystickPressArea::onDrag(const platform::PointerEventData& e) {
    if (!forwarding_) return;
    if (Virtualjoystick* stick = Virtualjoystick::mee.get()) stick->onDrag(e);
}

void JoystickPressArea::onPointerUp(const platform::PointerEventData& e) {
    if (!forwarding_) return;
    forwarding_ = false;
    if (Virtualjoystick* stick = Virtualjoystick::mee.get()) stick->onPointerUp(e);
}

}  // namespace game
