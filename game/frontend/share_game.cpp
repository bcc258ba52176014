/*
 * Shares the game's link and shows a toast only when the outcome is LinkCopied and the world has a
 * Toast.
 */
#include "game/frontend/share_game.h"

#include "game/frontend/toast.h"
#include "game/rewards/share_link.h"
#include "platform/core/world.h"

namespace game {

void shareTheGame(platform::World& world) {
    if (shareGameLink(world) != ShareOutcome::LinkCopied) return;
    if (Toast* toast = world.findObjectOfType<Toast>()) toast->show("Game link copied");
}

}  // namespace game
