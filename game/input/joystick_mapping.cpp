/*
 * Turns a press into a direction and a knob offset: pressFraction() projects the pointer onto the
 * ring and divides by its size, then a mapping scales and caps the result. Nothing is kept between
 * calls.
 */
#include "game/input/joystick_mapping.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace game {

JoystickReading standardMapping(platform::Vec2 p, platform::Vec2 size, float maxLength,
                                float knobFactor) {
    // x is 0 at p.x = -0.5 and z is 0 at p.y = 0.5, the neutral point.
    platform::Vec3 v{2 * p.x + 1, 0, 2 * p.y - 1};
    // With maxLength 0.2, (0.6, 0, 0.8) has length 1 and becomes (0.12, 0, 0.16).
    if (v.length() > maxLength) v = v / v.length() * maxLength;
    return {v, {v.x * size.x * knobFactor, v.z * size.y * knobFactor}};
}

JoystickReading mirroredMapping(platform::Vec2 p, platform::Vec2 size, float knobFactor) {
    platform::Vec3 v{1 - 2 * p.x, 0, 2 * p.y - 1};
    if (v.length() > 1) v = v / v.length();
    // x was flipped for the direction, so it is flipped back here for the knob.
    return {v, {-v.x * size.x * knobFactor, v.z * size.y * knobFactor}};
}

bool pressFraction(const platform::Component& background, const platform::PointerEventData& e,
                   platform::Vec2& p, platform::Vec2& size) {
    auto* rect = background.gameObject().getComponent<platform::RectTransform>();
    if (!rect) return false;
    platform::Vec2 local;
    if (!platform::screenPointToLocalPointInRectangle(*rect, e.position, e.pressEventCamera, local))
        return false;
    size = rect->size();
    // A ring without width or height would divide by zero below.
    if (size.x == 0 || size.y == 0) return false;
    p = {local.x / size.x, local.y / size.y};
    return true;
}

void setKnob(platform::Image* knob, platform::Vec2 position) {
    if (!knob) return;
    if (auto* rect = knob->gameObject().getComponent<platform::RectTransform>())
        rect->setAnchoredPosition(position);
}

}  // namespace game
