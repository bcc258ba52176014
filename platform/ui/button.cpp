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
    std::vector<std::function<void()>> listeners = onClick_;
    for (auto& fn : listeners)
        if (fn) fn();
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
