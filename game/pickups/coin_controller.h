// A coin lying in the arena. Whoever takes it, it comes back at once at a
// clear random place; what taking it gives is the collector's business.
#pragma once

#include "game/pickups/arena_pickup.h"

namespace game {

class coinController final : public platform::Behaviour<coinController, ArenaPickup> {
  public:
    void regenerateCoin() { generatePos(); }
};

}  // namespace game
