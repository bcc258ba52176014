// A food dot: eaten for one unit of mass, never destroyed. The eater hides
// it and calls pickedUp, which brings it back at once at a clear random
// place with a new size, so the number of dots of a match never changes.
#pragma once

#include "game/pickups/arena_pickup.h"

namespace game {

class foodPickUp final : public platform::Behaviour<foodPickUp, ArenaPickup> {
  public:
    foodPickUp() {
        respawnScaleMin = 0.6f;
        respawnScaleMax = 1.1f;
    }
    // The scene lays the food field out itself, sizes and all.
    void start() override {}
};

}  // namespace game
