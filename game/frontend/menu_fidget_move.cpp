#include "game/frontend/menu_fidget_move.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace game {

void MenuFidgetMove::start() {
    headForWaypoint();
}

void MenuFidgetMove::headForWaypoint() {
    if (!dummyCube) return;
    world()
        .tweens()
        .moveTo(gameObject(), dummyCube->transform().position(), kTripSeconds)
        .ease(platform::Ease::Linear);
}

void MenuFidgetMove::onTriggerEnter2D(platform::Collider2D& /*other*/) {
    if (!dummyCube) return;
    auto& random = world().random();
    const float x = random.range(xLeft, xRight);
    const float y = random.range(yDown, yUp);
    dummyCube->transform().setPosition({x, y, 0});
    // Stops every tween of this object, so its art turns and pulses on a child.
    world().tweens().stopAll(gameObject());
    headForWaypoint();
}

}  // namespace game
