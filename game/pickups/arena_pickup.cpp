/*
 * Places a pickup at a random arena point at start, and at a searched, clear one after it is
 * taken; also maps booster tags to kinds.
 */
#include "game/pickups/arena_pickup.h"

#include "game/pickups/respawn_place.h"
#include "game/pickups/speed_booster.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace game {

void ArenaPickup::start() {
    const platform::Vec2 p = randomArenaPoint(world());
    transform().setLocalPosition({p.x, p.y, 0});
}

void ArenaPickup::pickedUp() {
    generatePos();
}

void ArenaPickup::generatePos() {
    gameObject().setActive(true);
    const platform::Vec2 p = findRespawnPlace(world(), ristrictMask);
    transform().setLocalPosition({p.x, p.y, 0});
    // Strictly less, so equal bounds, the default 0 and 0 included, also draw nothing from the
    // world's random sequence.
    if (respawnScaleMin < respawnScaleMax)
        transform().setLocalScale(world().random().range(respawnScaleMin, respawnScaleMax));
}

int boosterKind(const std::string& tag) {
    if (tag == "SpeedBooster1") return 1;
    if (tag == "SpeedBooster2") return 2;
    if (tag == "SpeedBooster3") return 3;
    return 0;
}

}  // namespace game
