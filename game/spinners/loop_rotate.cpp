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

namespace {
// What std::fmod(v, 360) gives, without its call for an angle already
// within a turn (nearly every frame: the spin moves a few degrees).
float withinOneTurn(float v) {
    return std::fabs(v) < 360.0f ? v : std::fmod(v, 360.0f);
}
}  // namespace

void loopRotate::update() {
    const float dt = time().deltaTime;
    platform::Vec3 e = transform().localEulerAngles();
    e.y = withinOneTurn(e.y + speed * static_cast<float>(directionY) * dt);
    // Kept within one turn so that float precision holds over a long match.
    e.z = withinOneTurn(e.z - speed * dt);
    transform().setLocalEulerAngles(e);
}

}  // namespace game
