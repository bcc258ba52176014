// What the shop's strip shows: only the cards that overlap the window in
// the middle of the page, each smaller the farther it is from the centre.
// The strip is far wider than the screen and the UI has no clipping, so
// without this the neighbouring cards would sit under the arrows.
#pragma once

#include "platform/core/component.h"
#include "platform/core/entity.h"

namespace platform {
class GameObject;
}

namespace game {

class ShopStripView final : public platform::Behaviour<ShopStripView> {
  public:
    platform::Ref<platform::GameObject> scroller;
    float spacing = 1000;
    float farScale = 0.6f;  // a card one spacing away from the centre

    void update() override;
    // Applies the view now (update does it every frame).
    void refresh();
};

}  // namespace game
