// How the pilot steers the main body, from what is on screen: away from
// heavier bodies that come close, else toward the most worthwhile thing in
// reach (a lighter body, food, a coin or a booster), keeping its target
// until something clearly better appears so that it does not dither between
// two dots. With nothing in sight it roams, turning when it stops getting
// anywhere.
#pragma once

#include "app/pilot_sight.h"

namespace app {

struct SteeringMemory {
    platform::Ref<platform::GameObject> target;
    platform::Vec2 roamHeading{1, 0};
    platform::Vec2 lastPosition;
    float stuckSeconds = 0;
};

// A direction of length 1, or zero when the pilot sees no body of its own.
platform::Vec2 chooseHeading(const ArenaSight& sight, SteeringMemory& memory, float dt);

// Whether halving the main body now leaves it safe: no body that would
// outweigh a half is close by.
bool safeToSplit(const ArenaSight& sight);

// The stick position for a heading: the larger component at full
// deflection. A joystick that clamps each axis then keeps the direction
// exact instead of bending it toward the diagonal.
platform::Vec2 stickFor(platform::Vec2 heading);

}  // namespace app
