// Compound outlines used by several pieces of artwork (chevrons, arrows, the
// tick, the speaker), as distance functions in painter units.
#pragma once

#include "content/paint/sdf.h"

namespace content::shapes {

using platform::Vec2;

// A "^" whose tip is `rise` above its centre and whose ends are `half` to
// each side, stroked with radius `stroke`.
inline float chevronUp(Vec2 p, Vec2 centre, float half, float rise, float stroke) {
    Vec2 tip = centre - Vec2{0, rise / 2}, left = centre + Vec2{-half, rise / 2},
         right = centre + Vec2{half, rise / 2};
    return std::min(sdf::capsule(p, left, tip, stroke), sdf::capsule(p, tip, right, stroke));
}

// A triangle pointing right (or left with `dir` -1), rounded by `round`.
float arrowHead(Vec2 p, Vec2 centre, float size, float dir, float round);

// A check mark centred on `centre`.
inline float tick(Vec2 p, Vec2 centre, float size, float stroke) {
    Vec2 a = centre + Vec2{-0.5f, 0.0f} * size, b = centre + Vec2{-0.15f, 0.35f} * size,
         c = centre + Vec2{0.55f, -0.4f} * size;
    return std::min(sdf::capsule(p, a, b, stroke), sdf::capsule(p, b, c, stroke));
}

// A loudspeaker facing right: a box and a cone, `size` tall.
float speaker(Vec2 p, Vec2 centre, float size);

}  // namespace content::shapes
