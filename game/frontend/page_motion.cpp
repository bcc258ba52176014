/*
 * Turns an EntranceStep into a tween that starts away from an element's place, or at zero scale,
 * and ends at the position or scale the element has when the step begins. playEntrance builds the
 * tween; replayEntrance and slideInPanel stop older tweens on the element before they hand over to
 * it. The button helpers keep the look and the interactable state in step.
 */
#include "game/frontend/page_motion.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace game {

namespace {
constexpr float kUnusableAlpha = 122.0f / 255.0f;
}

void playEntrance(platform::GameObject* element, const EntranceStep& step) {
    if (!element) return;
    auto& tweens = element->world().tweens();
    platform::TweenHandle h;
    switch (step.kind) {
        case Entrance::SlideFromX:
            h = tweens.moveLocalFrom(*element, {step.from, 0, 0}, step.duration, platform::AxisX);
            break;
        case Entrance::SlideFromY:
            h = tweens.moveLocalFrom(*element, {0, step.from, 0}, step.duration, platform::AxisY);
            break;
        case Entrance::GrowIn:
            h = tweens.scaleFrom(*element, {0, 0, 1}, step.duration, platform::AxesXY);
            break;
    }
    h.delay(step.delay).ease(step.ease);
}

void replayEntrance(platform::GameObject* element, const EntranceStep& step,
                    platform::Vec3 restScale) {
    if (!element) return;
    element->world().tweens().stopAll(*element);
    // playEntrance grows to the scale it finds, so a button whose earlier tween was stopped at 0.4
    // would stay at 0.4 without this reset. A slide gets no such reset here: its end is wherever
    // the element stands, which slideInPanel sets itself.
    if (step.kind == Entrance::GrowIn) element->transform().setLocalScale(restScale);
    playEntrance(element, step);
}

void slideInPanel(platform::GameObject* panel) {
    if (!panel) return;
    panel->world().tweens().stopAll(*panel);
    panel->transform().setLocalPosition({0, 0, 0});
    playEntrance(panel, {Entrance::SlideFromY, -1000, 0.5f, 0, platform::Ease::Spring});
}

void setButtonUsable(platform::GameObject* button, bool usable) {
    if (!button) return;
    if (auto* b = button->getComponent<platform::Button>()) b->setInteractable(usable);
    // Button and image are looked up separately, so either may be absent.
    if (auto* image = button->getComponent<platform::Image>())
        image->tint = {1, 1, 1, usable ? 1.0f : kUnusableAlpha};
}

bool buttonUsable(const platform::GameObject* button) {
    if (!button) return false;
    auto* b = button->getComponent<platform::Button>();
    return b && b->interactable();
}

void setShown(platform::GameObject* obj, bool shown) {
    if (obj) obj->setActive(shown);
}

}  // namespace game
