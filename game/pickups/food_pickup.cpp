/*
 * Puts an eaten dot back into play: switches its object on, then gives it a random size and a
 * place from findRespawnPlace, which tests the layers in ristrictMask.
 */
#include "game/pickups/food_pickup.h"

#include "game/pickups/respawn_place.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace game {

void foodPickUp::pickedUp() {
    regenerateFood();
}

void foodPickUp::regenerateFood() {
    gameObject().setActive(true);
    generatePos();
}

void foodPickUp::generatePos() {
    const platform::Vec2 place = findRespawnPlace(world(), ristrictMask);
    transform().setLocalScale(world().random().range(0.6f, 1.1f));
    transform().setLocalPosition({place.x, place.y, 0});
}

}  // namespace game
