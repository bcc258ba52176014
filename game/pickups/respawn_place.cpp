/*
 * Draws points from the rectangle the current GameManager holds, either as they come or as
 * candidates for the physics world's clearance test.
 */
#include "game/pickups/respawn_place.h"

#include "game/match/game_manager.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world2d.h"

namespace game {

namespace {
struct Arena {
    platform::Vec2 lo, hi;
};
Arena currentArena() {
    const GameManager* match = GameManager::mee.get();
    // With no match running the bounds are a default Arena, so a caller still gets a point.
    return match ? Arena{match->Min, match->Max} : Arena{};
}
platform::Vec2 drawIn(platform::World& world, const Arena& arena) {
    // x is drawn before y; swapping them would turn the same random state into different points,
    // and a replay restores that state.
    const float x = world.random().range(arena.lo.x, arena.hi.x);
    const float y = world.random().range(arena.lo.y, arena.hi.y);
    return {x, y};
}
}  // namespace

platform::Vec2 randomArenaPoint(platform::World& world) {
    return drawIn(world, currentArena());
}

platform::Vec2 findRespawnPlace(platform::World& world, platform::LayerMask ristrictMask) {
    auto& physics = platform::physicsOf(world);
    // Looked up once: a crowded arena draws a dozen places or more.
    const Arena arena = currentArena();
    return physics.firstClearPlace({3, 3}, ristrictMask, kMaxRespawnTries,
                                   [&] { return drawIn(world, arena); });
}

}  // namespace game
