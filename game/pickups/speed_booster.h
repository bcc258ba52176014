// A speed booster lying in the arena; its tag ("SpeedBooster1" to "3") is
// its kind. Like a coin it comes back at once at a clear random place.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/physics/collider2d.h"

namespace game {

class SpeedBooster : public platform::Behaviour<SpeedBooster> {
  public:
    platform::LayerMask ristrictMask = 0;

    void pickedUp();
    void regenerateBooster();

    void start() override;

  private:
    void generatePos();
};

// The spin the booster tagged `tag` adds, or 0 for another tag.
int boosterSpinBonus(const std::string& tag);

}  // namespace game
