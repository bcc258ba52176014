#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

namespace platform {

void Button::setUsable(bool usable) {
    interactable_ = usable;
    if (auto* image = gameObject().getComponent<Image>())
        image->tint.a = usable ? 1.0f : kDimmedAlpha;
}

void Button::addListener(std::function<void()> fn) {
    auto next = onClick_ ? std::make_shared<Listeners>(*onClick_) : std::make_shared<Listeners>();
    next->push_back(std::make_shared<const std::function<void()>>(std::move(fn)));
    onClick_ = std::move(next);
}

void Button::click() {
    if (!interactable_) return;
    // Held, because a listener may clear or extend the list it runs from.
    const std::shared_ptr<const Listeners> listeners = onClick_;
    if (!listeners) return;
    for (const auto& fn : *listeners)
        if (*fn) (*fn)();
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
