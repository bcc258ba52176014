// The mark under one of the player's bodies: a glow and a ring in the
// player's colour, drawn under the spinner. A body of mass 0 is smaller than
// its own name, so the mark keeps a least size on screen and then grows
// with the body; a slow pulse makes it easy to find among the bots' halos.
//
// It sits on a child of the body, whose sprite is one world unit across.
#pragma once

#include "platform/core/component.h"

namespace game {

class PlayerMarker final : public platform::Behaviour<PlayerMarker> {
  public:
    // World units across, at least, whatever the body's size.
    float minDiameter = 1.8f;
    // Across, in body diameters, once the body is big enough.
    float bodyDiameters = 1.3f;
    // The body's diameter at scale 1, world units.
    float bodyDiameter = 5;
    // How far the pulse swells the mark, and its period in seconds.
    float pulse = 0.06f;
    float pulseSeconds = 1.2f;

    void update() override;
};

// The mark's diameter in world units for a body of this scale, unpulsed.
float markerDiameter(const PlayerMarker& marker, float bodyScale);

}  // namespace game
