/*
 * Runs a ping-pong scale tween, with an optional colour one, and resets scale and tint whenever
 * the object is enabled or disabled.
 */
#include "game/frontend/tween_loop.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/graphic.h"

namespace game {

void TweenLoop::awake() {
    // Taken before start creates the tweens, so restoreLook does not bring back a scale from
    // mid-pulse.
    orgScale = transform().localScale();
}

void TweenLoop::restoreLook() {
    transform().setLocalScale(orgScale);
    if (auto* image = gameObject().getComponent<platform::Image>()) image->tint = {1, 1, 1, 1};
}

void TweenLoop::onEnable() {
    restoreLook();
}

void TweenLoop::onDisable() {
    restoreLook();
}

void TweenLoop::start() {
    auto& tweens = world().tweens();
    tweens.scaleBy(gameObject(), {Val, Val, 1}, _time).ease(platform::Ease::Linear).pingPong();
    if (needColor) tweens.colorTo(gameObject(), colr, _time).pingPong();
}

}  // namespace game
