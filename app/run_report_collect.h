// Reads a live world into the run report's match section and the store
// into its store section: what the game state is at exit, as plain values.
#pragma once

#include <optional>
#include <vector>

#include "app/run_report.h"
#include "platform/core/math.h"

namespace platform {
class World;
}

namespace app {

// Empty unless the match scene is loaded.
std::optional<MatchReport> collectMatch(platform::World& world);
// Where the player's main body is in the arena; empty outside a match or
// once the last body is gone. Lets a browser test see the player move.
std::optional<platform::Vec2> mainBodyPosition(platform::World& world);
// Every key of the world's store, in key order; empty without a store.
std::vector<StoreValue> collectStore(platform::World& world);

}  // namespace app
