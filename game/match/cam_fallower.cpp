/*
 * Sets the camera's position outright in each physics step, at a fixed z of -10. The player's list
 * in GameManager decides the source: one body, the midpoint of the first two, or, once the list is
 * empty, the eater during a replay. If the needed object is gone, the step returns early and the
 * camera stays where it was.
 */
#include "game/match/cam_fallower.h"

#include <algorithm>

#include "game/match/game_manager.h"
#include "game/replay/match_tape.h"
#include "platform/core/game_object.h"

namespace game {

void camFallower::fixedUpdate() {
    GameManager* match = GameManager::mee.get();
    if (!match) return;
    const auto& bodies = match->myPlayerList;
    if (bodies.empty()) {
        // A replay turns to the bot that ate the player, until the result.
        const MatchTape* tape = MatchTape::find(world());
        const platform::GameObject* eater = match->eatenBy.get();
        if (!tape || !tape->showingReplay() || !eater || !eater->activeInHierarchy()) return;
        const platform::Vec3 e = eater->transform().position();
        camPosition = {std::clamp(e.x, -limitX, limitX), std::clamp(e.y, -limitY, limitY), -10};
        transform().setPosition(camPosition);
        return;
    }
    platform::GameObject* first = bodies[0].get();
    if (!first) return;
    const platform::Vec3 a = first->transform().position();
    if (bodies.size() == 1) {
        camPosition = {a.x, a.y, -10};
    } else {
        platform::GameObject* second = bodies[1].get();
        if (!second) return;
        const platform::Vec3 b = second->transform().position();
        camPosition = {(a.x + b.x) / 2, (a.y + b.y) / 2, -10};
    }
    // The clamp comes after the averaging: bodies at x = 20 and x = 30 give 25, which is held to
    // 24.
    camPosition.x = std::clamp(camPosition.x, -limitX, limitX);
    camPosition.y = std::clamp(camPosition.y, -limitY, limitY);
    transform().setPosition(camPosition);
}

}  // namespace game
