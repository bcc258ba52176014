/*
 * Recomputes each card's visibility and scale from the strip's position, every frame or on
 * request.
 */
#include "game/frontend/shop_strip_view.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace game {

void ShopStripView::update() {
    refresh();
}

void ShopStripView::refresh() {
    platform::GameObject* strip = scroller.get();
    if (!strip) return;
    const float offset = strip->transform().localPosition().x;
    for (platform::GameObject* card : strip->children()) {
        // With spacing 1000 and the strip at -2000, a card at 2500 gives d = 0.5 and scale 0.8;
        // one at 3000 gives d = 1 and is hidden.
        const float d = std::fabs(card->transform().localPosition().x + offset) / spacing;
        const bool inView = d < 1;
        if (card->activeSelf() != inView) card->setActive(inView);
        if (inView)
            card->transform().setLocalScale({1 - (1 - farScale) * d, 1 - (1 - farScale) * d, 1});
    }
}

}  // namespace game
