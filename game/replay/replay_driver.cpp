/*
 * Passes each update to the world's tape, if there is one, then hides active controls unless a
 * replay is playing.
 */
#include "game/replay/replay_driver.h"

#include "game/replay/match_tape.h"

namespace game {

void ReplayDriver::update() {
    MatchTape* tape = MatchTape::find(world());
    if (!tape) return;
    tape->inUpdate(world());
    if (platform::GameObject* c = controls.get(); c && c->activeSelf() && !tape->playing())
        c->setActive(false);
}

}  // namespace game
