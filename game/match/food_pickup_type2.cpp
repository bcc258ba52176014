/*
 * Launches a dropped dot and eases it to rest. setPosition() draws the size and target, turns the
 * collider off and schedules its return, while fixedUpdate() covers a share of the remaining
 * distance per step until a step changes nothing.
 */
#include "game/match/food_pickup_type2.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace game {

void foodPickUpType2::setPosition(platform::GameObject& Obj) {
    // A relaunch restarts the 0.2 s grace period in full.
    cancelInvoke("enableCollistion");
    const float s = world().random().range(0.5f, 0.9f);
    transform().setLocalScale(s);
    if (auto* collider = gameObject().getComponent<platform::Collider2D>())
        collider->setEnabled(false);
    const platform::Vec3 u = world().random().insideUnitSphere();
    const platform::Vec3 p = Obj.transform().position();
    transform().setPosition(p);
    arrived_ = false;
    // The target is clamped, not drawn again: from x = 25 a draw of u.x = 1 asks for 30 and gets
    // 27.5.
    targetPos = {std::clamp(p.x + 5 * u.x, arenaMin.x, arenaMax.x),
                 std::clamp(p.y + 5 * u.y, arenaMin.y, arenaMax.y), p.z + 0.1f};
    invoke("enableCollistion", 0.2, [this] { enableCollistion(); });
}

void foodPickUpType2::enableCollistion() {
    if (auto* collider = gameObject().getComponent<platform::Collider2D>())
        collider->setEnabled(true);
}

void foodPickUpType2::fixedUpdate() {
    platform::Transform& t = transform();
    const platform::Vec3 p = t.position();
    if (arrived_ && p == arrivedAt_) {
        // At rest, and nothing moved it since: its steps are skipped until
        // something does (a relaunch, its parent moving).
        sleepUntilMoved();
        return;
    }
    // A step of 0.02 s gives c = 0.04, so a gap of 5 shrinks by 0.2; the clamp keeps a long step
    // from overshooting.
    const float c = platform::clamp01(2 * time().deltaTime);
    const platform::Vec3 before = t.localPosition();
    t.setPosition(p + (targetPos - p) * c);
    arrived_ = t.localPosition() == before;
    arrivedAt_ = p;
}

}  // namespace game
