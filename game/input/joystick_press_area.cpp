#include "game/input/joystick_press_area.h"

#include "game/input/virtualjoystick.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"

namespace game {

// The layout is read at the press; the drag and release follow the press
// that brought the joystick, which then holds it.
void JoystickPressArea::onPointerDown(const platform::PointerEventData& e) {
    Virtualjoystick* stick = Virtualjoystick::mee.get();
    if (stick && MatchSession::of(world()).joyStickType == kFloatingLayout) stick->onPointerDown(e);
}

void JoystickPressArea::onDrag(const platform::PointerEventData& e) {
    Virtualjoystick* stick = Virtualjoystick::mee.get();
    if (stick && stick->heldBy(e.pointerId)) stick->onDrag(e);
}

void JoystickPressArea::onPointerUp(const platform::PointerEventData& e) {
    Virtualjoystick* stick = Virtualjoystick::mee.get();
    if (stick && stick->heldBy(e.pointerId)) stick->onPointerUp(e);
}

}  // namespace game
