// Coins and boosters behave alike: placed at random (untested) before their
// first frame, respawned at a clear place whenever collected.
#include "game/pickups/coin_controller.h"
#include "game/pickups/respawn_place.h"
#include "game/pickups/speed_booster.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace game {

namespace {

// The point is set as a local position with z at 0, so it is relative to the pickup's parent.
void placeAnywhere(platform::Component& pickup) {
    const platform::Vec2 p = randomArenaPoint(pickup.world());
    pickup.transform().setLocalPosition({p.x, p.y, 0});
}

// Undoes the hiding done on collection and moves the pickup in the same call, so no delay
// separates being taken from coming back.
void respawn(platform::Component& pickup, platform::LayerMask ristrictMask) {
    pickup.gameObject().setActive(true);
    const platform::Vec2 p = findRespawnPlace(pickup.world(), ristrictMask);
    pickup.transform().setLocalPosition({p.x, p.y, 0});
}

}  // namespace

void coinController::start() {
    placeAnywhere(*this);
}
void coinController::pickedUp() {
    regenerateCoin();
}
void coinController::regenerateCoin() {
    generatePos();
}
// Passes the coin's own mask, so coins and boosters can keep clear of different layers.
void coinController::generatePos() {
    respawn(*this, ristrictMask);
}

void SpeedBooster::start() {
    placeAnywhere(*this);
}
void SpeedBooster::pickedUp() {
    regenerateBooster();
}
void SpeedBooster::regenerateBooster() {
    generatePos();
}
void SpeedBooster::generatePos() {
    respawn(*this, ristrictMask);
}

// The bonus rises by 100 per kind, from 300 to 500. An unknown tag gives 0, which adds nothing.
int boosterSpinBonus(const std::string& tag) {
    if (tag == "SpeedBooster1") return 300;
    if (tag == "SpeedBooster2") return 400;
    if (tag == "SpeedBooster3") return 500;
    return 0;
}

}  // namespace game
