// A pickup that lies in the arena until a body takes it, then comes back at
// once at a clear random place, so that a match always holds as many as its
// scene placed: food dots, coins and speed boosters. What taking one gives
// is the collector's business; the pickup's own side is only where it lies,
// and for a food dot its size.
#pragma once

#include "platform/core/component.h"
#include "platform/physics/collider2d.h"

namespace game {

class ArenaPickup : public platform::Component {
  public:
    // Layers whose colliders a respawn place must keep clear of.
    platform::LayerMask ristrictMask = 0;
    // The sizes a respawn picks from; equal bounds keep the size it has.
    float respawnScaleMin = 0, respawnScaleMax = 0;

    // Taken (the collector has hidden it): shown again elsewhere.
    void pickedUp();

    // Placed anywhere in the arena, with no clearance test, before its first frame.
    void start() override;

  protected:
    ArenaPickup() = default;
    ArenaPickup(const ArenaPickup&) = default;

    void generatePos();
};

}  // namespace game
