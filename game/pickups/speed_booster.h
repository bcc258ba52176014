// A speed booster lying in the arena; its tag ("SpeedBooster1" to "3") is
// its kind. Like a coin it comes back at once at a clear random place.
#pragma once

#include <string>

#include "game/pickups/arena_pickup.h"

namespace game {

class SpeedBooster final : public platform::Behaviour<SpeedBooster, ArenaPickup> {
  public:
    void regenerateBooster() { generatePos(); }
};

// The kind of the booster tagged `tag`, 1 to 3, or 0 for another tag.
int boosterKind(const std::string& tag);

}  // namespace game
