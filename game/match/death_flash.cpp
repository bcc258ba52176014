/*
 * Polls the player's body list each frame, records where the main body is, and plays the flash
 * once when the list has run empty.
 */
#include "game/match/death_flash.h"

#include "game/match/game_manager.h"
#include "platform/core/clone_map.h"
#include "platform/core/easing.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace game {

void DeathFlash::update() {
    const GameManager* match = GameManager::mee.get();
    if (!match || flashed_) return;
    if (!match->myPlayerList.empty()) {
        if (const platform::GameObject* main = match->myPlayerList.front().get()) {
            lastSeen_ = main->transform().position();
            // Until this is set, an empty list means that no body has been seen yet, not a death.
            seen_ = true;
        }
        return;
    }
    // The list empties only when the last body is eaten.
    if (!seen_) return;
    // Set before the flash object is looked up, so a missing one is not tried again each frame.
    flashed_ = true;
    platform::GameObject* f = flash.get();
    if (!f) return;
    f->transform().setPosition({lastSeen_.x, lastSeen_.y, 0});
    f->transform().setLocalScale({fromDiameter, fromDiameter, 1});
    f->setActive(true);
    auto& tweens = world().tweens();
    tweens.scaleTo(*f, {toDiameter, toDiameter, 1}, seconds);
    tweens.alphaTo(*f, 0, seconds).ease(platform::Ease::Linear);
}

void DeathFlash::remapRefs(const platform::CloneMap& map) {
    map.remap(flash);
}

}  // namespace game
