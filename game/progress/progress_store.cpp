/*
 * Picks the store for saved progress: a replay's scratch store when there is one, else the world's
 * own. Ask again for each use, because leaveReplay destroys the scratch store and a kept reference
 * would dangle.
 */
#include "game/progress/progress_store.h"

#include "game/replay/match_tape.h"
#include "platform/core/assert.h"
#include "platform/core/world.h"

namespace game {

platform::KeyValueStore& progressStore() {
    platform::World* world = platform::World::current();
    SPIN_ASSERT(world,
                "saved progress used with no world running: read it from a component, or ask "
                "world.service<KeyValueStore>() of the world at hand");
    // A replay on screen saves nothing of the player's.
    if (MatchTape* tape = MatchTape::find(*world))
        if (platform::KeyValueStore* scratch = tape->scratchStore()) return *scratch;
    return world->service<platform::KeyValueStore>();
}

}  // namespace game
