#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

namespace platform {

void Button::setUsable(bool usable) {
    interactable_ = usable;
    if (auto* image = gameObject().getComponent<Image>())
        image->tint.a = usable ? 1.0f : kDimmedAlpha;
}

void Button::click() {
    if (!interactable_) return;
    // A copy, because a listener may clear or extend the list it runs from.
    // It goes into the kept buffer, taken for the time of the click, so a
    // click within a click (which finds it taken) still gets its own.
    std::vector<Listener> listeners;
    listeners.swap(spare_);
    listeners.assign(onClick_.begin(), onClick_.end());
    for (const Listener& fn : listeners)
        if (*fn) (*fn)();
    listeners.clear();
    spare_.swap(listeners);
}

void Button::onPointerDown(const PointerEventData&) {
    pressed_ = interactable_;
}

void Button::onPointerUp(const PointerEventData&) {
    pressed_ = false;
}

void Button::onPointerClick(const PointerEventData&) {
    click();
}

void Button::onDisable() {
    // The event system sends a hidden button no release.
    pressed_ = false;
}

}  // namespace platform
