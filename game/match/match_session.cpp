/*
 * Finds a world's shared match state through its service lookup.
 */
#include "game/match/match_session.h"

#include "platform/core/world.h"

namespace game {

MatchSession& MatchSession::of(platform::World& world) {
    return world.service<MatchSession>();
}

}  // namespace game
