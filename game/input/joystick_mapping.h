// What both on-screen joysticks do with a drag: a pointer event becomes a
// point of the background ring over its size, and that point becomes a
// direction and a knob position. The standard mapping caps the direction's
// length; the mirrored one (Sidecount != 0) flips x and caps it at 1.
#pragma once

#include "platform/core/math.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer.h"

namespace platform {
class Component;
}

namespace game {

// p is the press point over the background's size. The direction is
// (x, 0, z); the knob position is in the background's local units.
struct JoystickReading {
    platform::Vec3 direction;
    platform::Vec2 knob;
};
JoystickReading standardMapping(platform::Vec2 p, platform::Vec2 size, float maxLength,
                                float knobFactor);
JoystickReading mirroredMapping(platform::Vec2 p, platform::Vec2 size, float knobFactor);

// Converts a pointer event into a point of the background over its size, or
// false when the point cannot be projected.
bool pressFraction(const platform::Component& background, const platform::PointerEventData& e,
                   platform::Vec2& p, platform::Vec2& size);
void setKnob(platform::Image* knob, platform::Vec2 position);

}  // namespace game
