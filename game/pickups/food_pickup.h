// A food dot: eaten for one unit of mass, never destroyed. The eater hides
// it and calls pickedUp, which brings it back at once at a clear random
// place with a new size, so the number of dots of a match never changes.
#pragma once

#include "platform/core/component.h"
#include "platform/physics/collider2d.h"

namespace game {

class foodPickUp final : public platform::Behaviour<foodPickUp> {
  public:
    platform::LayerMask ristrictMask = 0;

    void pickedUp();

  private:
    void regenerateFood();
    void generatePos();
};

}  // namespace game
