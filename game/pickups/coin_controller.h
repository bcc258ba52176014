// A coin lying in the arena. Whoever takes it, it comes back at once at a
// clear random place; what taking it gives is the collector's business.
#pragma once

#include "platform/core/component.h"
#include "platform/physics/collider2d.h"

namespace game {

class coinController : public platform::Behaviour<coinController> {
  public:
    platform::LayerMask ristrictMask = 0;

    void pickedUp();
    void regenerateCoin();

    void start() override;

  private:
    void generatePos();
};

}  // namespace game
