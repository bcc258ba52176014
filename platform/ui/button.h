// A pressable button. While not interactable it ignores presses; the game
// dims it (alpha 122 of 255) through setUsable. How a pressed button looks
// is the renderer's business: it reads pressed().
#pragma once

#include <functional>
#include <memory>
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
    // every unusable button of the game has. Sets the alpha of the Image on
    // this object and leaves its colour.
    void setUsable(bool usable);

    void addListener(std::function<void()> fn) {
        onClick_.push_back(std::make_shared<const std::function<void()>>(std::move(fn)));
    }
    void removeAllListeners() { onClick_.clear(); }
    // What a click does: run the listeners, if interactable. A listener may
    // add or remove listeners; the change applies from the next click.
    void click();
    // Held down by a pointer, and interactable.
    bool pressed() const { return pressed_ && interactable_; }

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPointerClick(const PointerEventData& e) override;
    void onDisable() override;

  private:
    bool interactable_ = true;
    bool pressed_ = false;
    // Shared handles, so that a click can run the list as it was from a
    // copy of the handles rather than of the functions (which allocates);
    // a listener with state of its own therefore keeps it between clicks.
    using Listener = std::shared_ptr<const std::function<void()>>;
    std::vector<Listener> onClick_;
    std::vector<Listener> spare_;  // the buffer a click copies into, kept
};

}  // namespace platform
