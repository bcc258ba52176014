// One card of the spinner shop: a design, owned or for sale. An owned card
// shows its select button, a card for sale its buy button with the price.
// Ownership is read each time the card becomes active, so a card is never
// stale after a purchase made elsewhere.
#pragma once

#include "platform/core/component.h"
#include "platform/core/entity.h"

namespace platform {
class GameObject;
}

namespace game {

class spinnerUnlockCheck final : public platform::Behaviour<spinnerUnlockCheck> {
  public:
    int index = 1;  // the design's number on the card, 1 to 30
    platform::Ref<platform::GameObject> BuyBtn;
    platform::Ref<platform::GameObject> SelectBtn;

    void buySpinner();
    void selectSpinner();
    bool owned() const;

    void onEnable() override;

  private:
    void showOwned(bool isOwned);
};

}  // namespace game
