// Keeps the match camera on the player: on the main body, or on the midpoint
// of the first two bodies while the player is split, within its limits.
// It jumps every physics step without smoothing and never zooms.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game {

class camFallower final : public platform::Behaviour<camFallower> {
  public:
    // The farthest the camera's centre goes from the arena's centre.
    float limitX = 24.0f;
    float limitY = 26.5f;

    void fixedUpdate() override;

  private:
    platform::Vec3 camPosition;
};

}  // namespace game
