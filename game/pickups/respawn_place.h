// Where a collected pickup comes back: a uniform random point of the arena
// whose 3 x 3 square no collider on the restricted layers overlaps.
//
// The search is bounded so that an arena crowded by bodies can never hang a
// physics step: after kMaxRespawnTries rejected candidates the last one is
// used anyway. A pickup that lands under a body is simply eaten at once,
// which the game already handles.
#pragma once

#include "platform/core/math.h"
#include "platform/physics/collider2d.h"

namespace platform {
class World;
}

namespace game {

constexpr int kMaxRespawnTries = 30;

platform::Vec2 findRespawnPlace(platform::World& world, platform::LayerMask ristrictMask);

// A uniform random point of the arena bounds, with no clearance test.
platform::Vec2 randomArenaPoint(platform::World& world);

}  // namespace game
