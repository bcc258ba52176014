/*
 * A press or drag stores a direction in inputvector and moves the knob, and a release clears both.
 * Horizontal() and Vertical() return the stored component, or the unclamped axis when it is
 * exactly 0. The ring itself is not moved.
 */
#include "game/input/virtualjoystick2.h"

#include "game/input/joystick_mapping.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace game {

void virtualjoystick2::awake() {
    mee.claim(*this);
}

void virtualjoystick2::start() {
    Bgimage = gameObject().getComponent<platform::Image>();
    if (gameObject().childCount() > 0)
        Joystickimage = gameObject().child(0)->getComponent<platform::Image>();
}

void virtualjoystick2::onPointerDown(const platform::PointerEventData& e) {
    onDrag(e);
}

void virtualjoystick2::onDrag(const platform::PointerEventData& e) {
    platform::Vec2 p, size;
    // A failed projection leaves the previous direction in force until the next drag or the
    // release.
    if (!pressFraction(*this, e, p, size)) return;
    // Both mappings cap at length 1 here, so on a ring 200 wide the knob goes at most 100 units
    // sideways.
    JoystickReading r =
        Sidecount == 0 ? standardMapping(p, size, 1.0f, 0.5f) : mirroredMapping(p, size, 0.5f);
    inputvector = r.direction;
    setKnob(Joystickimage.get(), r.knob);
}

void virtualjoystick2::onPointerUp(const platform::PointerEventData&) {
    inputvector = {};
    setKnob(Joystickimage.get(), {});
}

float virtualjoystick2::Horizontal() const {
    if (inputvector.x != 0) return inputvector.x;
    return platform::inputOf(world()).getAxis("Horizontal");
}

float virtualjoystick2::Vertical() const {
    if (inputvector.z != 0) return inputvector.z;
    return platform::inputOf(world()).getAxis("Vertical");
}

}  // namespace game
