// How the pilot steers the main body, from what is on screen: away from
// heavier bodies that come close, else toward the most worthwhile thing in
// reach (a lighter body, food, a coin or a booster), keeping its target
// until something clearly better appears so that it does not dither between
// two dots. With nothing in sight it roams, turning when it stops getting
// anywhere. The weaker models keep only a piece of that: the greedy one
// forages without looking out, the flee-only one runs and does nothing else.
#pragma once

#include "app/options.h"
#include "app/pilot_sight.h"

namespace app {

struct SteeringMemory {
    platform::Ref<platform::GameObject> target;
    platform::Vec2 roamHeading{1, 0};
    platform::Vec2 lastPosition;
    float stuckSeconds = 0;
};

// Where a model of player steers: a direction of length 1, or zero when it
// sees no body of its own (the flee-only model also while no heavier body
// is in sight; the idle one always).
platform::Vec2 headingFor(PilotModel model, const ArenaSight& sight, SteeringMemory& memory,
                          float dt);

// How a player who only runs steers: away from every heavier body on screen,
// the nearer (edge to edge) the stronger, and away from the walls in view, so
// that the run does not end in a corner. Zero when nothing heavier is in
// sight: such a player then lets go of the stick.
platform::Vec2 fleeHeading(const ArenaSight& sight);

// Whether halving the main body now leaves it safe: no body that would
// outweigh a half is close by.
bool safeToSplit(const ArenaSight& sight);
// Whether the model presses the split button when it shows, `matchSeconds`
// into the match.
bool wantsToSplit(PilotModel model, const ArenaSight& sight, double matchSeconds);

// The stick's axes for a heading at full deflection: the larger component
// at the joystick's longest direction. The joystick clamps each axis there,
// so a larger value would be cut on one axis and not the other, bending
// the direction toward the diagonal (by up to 34 degrees).
platform::Vec2 stickFor(platform::Vec2 heading);

}  // namespace app
