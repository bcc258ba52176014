// A component that does a little work in both passes, as a game body does:
// it drifts every fixed step and turns every frame. Engine tests and
// benchmarks fill scenes with it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace spintest {

class Mover final : public platform::Behaviour<Mover> {
  public:
    platform::Vec3 velocity{1, 0.5f, 0};
    void fixedUpdate() override {
        transform().setLocalPosition(transform().localPosition() + velocity * time().deltaTime);
    }
    void update() override { transform().setLocalEulerAngles({0, 0, float(time().time) * 90}); }
};

}  // namespace spintest
