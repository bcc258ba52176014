// A pressable button. While not interactable it ignores presses; the game
// dims it (alpha 122 of 255) through setInteractable's look.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/pointer.h"

namespace platform {

class Button : public Behaviour<Button>, public PointerHandler {
  public:
    static constexpr float kDimmedAlpha = 122.0f / 255.0f;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Interactable at full alpha, or not interactable and dimmed: the look
    // every unusable button of the game has. Tints the Image on this object.
    void setUsable(bool usable);

    void addListener(std::function<void()> fn) { onClick_.push_back(std::move(fn)); }
    void removeAllListeners() { onClick_.clear(); }
    // What a click does: run the listeners, if interactable.
    void click();
    bool pressed() const { return pressed_; }

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPointerClick(const PointerEventData& e) override;

  private:
    bool interactable_ = true;
    bool pressed_ = false;
    std::vector<std::function<void()>> onClick_;
};

}  // namespace platform
