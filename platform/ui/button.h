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

class Button final : public Behaviour<Button>, public PointerHandler {
  public:
    static constexpr float kDimmedAlpha = 122.0f / 255.0f;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Interactable at full alpha, or not interactable and dimmed: the look
    // every unusable button of the game has. Sets the alpha of the Image on
    // this object and leaves its colour.
    void setUsable(bool usable);

    void addListener(std::function<void()> fn);
    void removeAllListeners() { onClick_.reset(); }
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
    // A list that is never changed, only replaced: a click holds the list as
    // it was while the listeners run, at the cost of one handle, and a
    // change builds the next list when the listener is added (as the scene
    // is put together) rather than in the click. The listeners are shared
    // handles, so one with state of its own keeps it across lists and clicks.
    using Listeners = std::vector<std::shared_ptr<const std::function<void()>>>;
    std::shared_ptr<const Listeners> onClick_;
};

}  // namespace platform
