/*
 * Draws points between the match's Min and Max until a box query finds one clear of the given
 * layers or the tries run out.
 */
#include "game/pickups/respawn_place.h"

#include "game/match/game_manager.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world2d.h"

namespace game {

platform::Vec2 randomArenaPoint(platform::World& world) {
    GameManager* match = GameManager::mee.get();
    // Without a match both corners are the same default Vec2, so the range has no width.
    const platform::Vec2 lo = match ? match->Min : platform::Vec2{};
    const platform::Vec2 hi = match ? match->Max : platform::Vec2{};
    const float x = world.random().range(lo.x, hi.x);
    const float y = world.random().range(lo.y, hi.y);
    return {x, y};
}

platform::Vec2 findRespawnPlace(platform::World& world, platform::LayerMask ristrictMask) {
    auto& physics = platform::physicsOf(world);
    platform::Vec2 candidate;
    for (int i = 0; i < kMaxRespawnTries; ++i) {
        candidate = randomArenaPoint(world);
        if (!physics.overlapsBox(candidate, {3, 3}, ristrictMask)) break;
    }
    return candidate;
}

}  // namespace game
