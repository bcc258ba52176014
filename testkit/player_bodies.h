// How many of the player's bodies are alive in the match being played: a
// benchmark of a match counts only what a player meets, so it asks this
// between frames or steps.
#pragma once

#include "game/match/game_manager.h"

namespace spintest {

// 0 outside a match.
inline int playerBodiesAlive() {
    const game::GameManager* match = game::GameManager::mee.get();
    if (!match) return 0;
    int alive = 0;
    for (const auto& body : match->myPlayerList)
        alive += body.get() != nullptr;
    return alive;
}

}  // namespace spintest
