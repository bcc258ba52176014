#include "game/spinners/loop_rotate.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace game {

void setSpinnerSpeed(platform::GameObject& body, int degreesPerSecond) {
    if (body.childCount() > 0)
        if (auto* spin = body.child(0)->getComponent<loopRotate>())
            spin->speed = static_cast<float>(degreesPerSecond);
}

void loopRotate::update() {
    const float dt = time().deltaTime;
    platform::Vec3 e = transform().localEulerAngles();
    e.y = std::fmod(e.y + speed * static_cast<float>(directionY) * dt, 360.0f);
    // Kept within one turn so that float precision holds over a long match.
    e.z = std::fmod(e.z - speed * dt, 360.0f);
    transform().setLocalEulerAngles(e);
}

}  // namespace game
