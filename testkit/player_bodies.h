// How many of the player's bodies are alive in the match being played: a
// benchmark of a match counts only what a player meets, so it asks this
// between frames or steps.
#pragma once

#include "game/match/game_manager.h"
#include "platform/core/world.h"

namespace spintest {

// 0 outside a match. Asked between frames, where no world is current.
inline int playerBodiesAlive(const platform::World& world) {
    const game::GameManager* match = game::GameManager::mee.get(world);
    if (!match) return 0;
    int alive = 0;
    for (const auto& body : match->myPlayerList)
        alive += body.get() != nullptr;
    return alive;
}

}  // namespace spintest
