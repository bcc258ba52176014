/*
 * Launches a dropped dot and eases it to its landing point. setPosition() draws the size and
 * target and turns the collider off until enableCollistion() runs; fixedUpdate() does the moving.
 * Once a step changes nothing, its inputs are kept in rest_, and later steps return early while
 * sameRest() finds them unchanged.
 */
#include "game/match/food_pickup_type2.h"

#include <algorithm>
#include <cstring>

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
    // sameRest() does not compare the target, so a relaunched dot has to drop its old rest here or
    // it could stay put.
    rest_.resting = false;
    // From x 25 with u.x 0.8 the dot would land at 29, so it is cut to 27.5.
    targetPos = {std::clamp(p.x + 5 * u.x, arenaMin.x, arenaMax.x),
                 std::clamp(p.y + 5 * u.y, arenaMin.y, arenaMax.y), p.z + 0.1f};
    invoke("enableCollistion", 0.2, [this] { enableCollistion(); });
}

void foodPickUpType2::enableCollistion() {
    if (auto* collider = gameObject().getComponent<platform::Collider2D>())
        collider->setEnabled(true);
}

namespace {
bool sameBits(platform::Vec3 a, platform::Vec3 b) {
    // Unlike ==, this tells 0 from -0 and finds a NaN equal to itself.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

// Where the dot is and what it is placed in; a parent that has a parent of
// its own is not followed, and such a dot never rests.
bool foodPickUpType2::sameRest(const Rest& r) const {
    const platform::GameObject* parent = gameObject().parent();
    if (r.parent != parent || !sameBits(r.local, transform().localPosition())) return false;
    if (!parent) return true;
    if (parent->parent()) return false;
    const platform::Transform& t = parent->transform();
    return sameBits(r.parentPosition, t.localPosition()) &&
           sameBits(r.parentScale, t.localScale()) &&
           sameBits(r.parentAngles, t.localEulerAngles());
}

void foodPickUpType2::fixedUpdate() {
    // A 0.02 s step gives 0.04, so a dot 10 units away moves 0.4.
    const float c = platform::clamp01(2 * time().deltaTime);
    // The step share is compared too, since a longer step could still move a dot that a shorter
    // one cannot.
    if (rest_.resting && std::memcmp(&rest_.ease, &c, sizeof c) == 0 && sameRest(rest_)) return;
    platform::Transform& t = transform();
    const platform::Vec3 before = t.localPosition();
    const platform::Vec3 p = t.position();
    t.setPosition(p + (targetPos - p) * c);
    // Compared after the position has been set and read back, so rounding through the parent's
    // transform is included.
    rest_.resting = sameBits(before, t.localPosition());
    if (!rest_.resting) return;
    rest_.ease = c;
    rest_.local = before;
    rest_.parent = gameObject().parent();
    if (const platform::GameObject* parent = rest_.parent; parent && !parent->parent()) {
        rest_.parentPosition = parent->transform().localPosition();
        rest_.parentScale = parent->transform().localScale();
        rest_.parentAngles = parent->transform().localEulerAngles();
    }
}

}  // namespace game
