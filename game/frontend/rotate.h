// Turns its object once around z, a full turn in the negative direction over
// 15 s, and then leaves it at its starting angle.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game {

class Rotate final : public platform::Behaviour<Rotate> {
  public:
    static constexpr float kTurnSeconds = 15;

    void start() override;
    void RotateAmount(float currentVal);

  private:
    platform::Vec3 angle;
};

}  // namespace game
