/*
 * Drives a z turn from a tween: start records the angles and RotateAmount applies each value.
 */
#include "game/frontend/rotate.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace game {

void Rotate::start() {
    const auto local = transform().localEulerAngles();
    angle = {local.x, local.y, transform().worldRotationZ()};
    world()
        .tweens()
        .value(gameObject(), angle.z, angle.z - 360, kTurnSeconds,
               [this](float v) { RotateAmount(v); })
        .ease(platform::Ease::Linear);
}

// World z is written last, after the recorded local x and y; from 90 the value runs down to -270.
void Rotate::RotateAmount(float currentVal) {
    angle.z = currentVal;
    const auto local = transform().localEulerAngles();
    transform().setLocalEulerAngles({angle.x, angle.y, local.z});
    transform().setWorldRotationZ(angle.z);
}

}  // namespace game
