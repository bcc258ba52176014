/*
 * Finds the store as a service of the current world on every call, so a world must exist first.
 */
#include "game/progress/progress_store.h"

#include "platform/core/assert.h"
#include "platform/core/world.h"

namespace game {

platform::KeyValueStore& progressStore() {
    platform::World* world = platform::World::current();
    SPIN_ASSERT(world, "saved progress used before any world exists");
    return world->service<platform::KeyValueStore>();
}

}  // namespace game
