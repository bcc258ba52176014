/*
 * Moves the dummy a share of the remaining way to its target at each physics step.
 */
#include "game/match/dummy_player.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace game {

void dummyPlayer::deActive() {
    gameObject().setActive(false);
}

void dummyPlayer::fixedUpdate() {
    platform::GameObject* target = targetPlayer.get();
    if (!isMoveToPlayer || !target) return;
    // A 0.02 s step covers 30% of the way; the clamp keeps a long step from overshooting.
    const float c = platform::clamp01(15 * time().deltaTime);
    platform::Vec3 p = transform().position();
    platform::Vec3 goal = target->transform().position() + platform::Vec3{0, 0, 0.1f};
    transform().setPosition(p + (goal - p) * c);
}

}  // namespace game
