/*
 * Holds named axis values and a back press stamped with its frame number, so the press expires by
 * comparison as the world's frame count moves on.
 */
#include "platform/input/input.h"

#include <cmath>

#include "platform/core/world.h"

namespace platform {

float Input::getAxis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::setAxis(const std::string& name, float value) {
    // The finite check comes first because std::clamp would let a NaN through.
    axes_[name] = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

int64_t Input::frameNow() const {
    const World* w = world_ ? world_ : World::current();
    return w ? w->time().frameCount : 0;
}

bool Input::backPressed() const {
    return back_ && backFrame_ == frameNow();
}

void Input::setBackPressed(bool on) {
    back_ = on;
    backFrame_ = frameNow();
}

Input& inputOf(World& world) {
    return world.findOrAddService<Input>(world);
}

float axisFromKeys(bool negative, bool positive, float stick, float deadZone) {
    float keys = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    // A NaN would get past the dead-zone test below, as comparisons with it are false.
    if (!std::isfinite(stick)) return keys;
    float magnitude = std::fabs(stick);
    if (magnitude <= deadZone) return keys;
    // With a dead zone of 0.2, a stick at -0.6 gives 0.4 / 0.8 = 0.5, returned as -0.5; a dead
    // zone of 1 or more skips the division.
    float travel = deadZone < 1 ? (magnitude - deadZone) / (1 - deadZone) : 1.0f;
    return std::copysign(std::min(travel, 1.0f), stick);
}

}  // namespace platform
