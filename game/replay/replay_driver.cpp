#include "game/replay/replay_driver.h"

#include "game/replay/match_tape.h"

namespace game {

void ReplayDriver::update() {
    if (MatchTape* tape = MatchTape::find(world())) tape->inUpdate(world());
}

}  // namespace game
