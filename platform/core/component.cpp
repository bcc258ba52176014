/*
 * Gives components access to their owner's transform, world and clock, and passes enabling and
 * named timers on to that world. The accessors and timer calls dereference the owner without a
 * check, so they need an attached component; setEnabled and isActiveAndEnabled also work before
 * that.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace platform {

Component::Component(const Component& other) : Entity(other), enabled_(other.enabled_) {}

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}
const Time& Component::time() const {
    return owner_->world().time();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::sleepUntilMoved() {
    fixedAsleep_ = true;
    owner_->transform().addWatchBits(Transform::kSleeperHere);
    // Every ancestor is marked too, since moving any of them also has to wake this component.
    for (GameObject* p = owner_->parent(); p; p = p->parent())
        p->transform().addWatchBits(Transform::kSleeperBelow);
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !owner_->lifecycleLive_ || !awoken_) return;
    // enabledCalled_ keeps onEnable and onDisable paired: enabling under an inactive object sends
    // nothing, and neither does disabling when onEnable has not run.
    if (enabled && owner_->activeInHierarchy() && !enabledCalled_)
        owner_->world().componentEnabled(*this);
    else if (!enabled && enabledCalled_)
        owner_->world().componentDisabled(*this);
}

void Component::invoke(std::string_view name, double delay, std::function<void()> fn) {
    World& w = world();
    // The due time is absolute: a delay of 2 asked for at time 10 falls due at 12.
    w.timers().add(*this, name, w.time().time + delay, -1, std::move(fn));
}

void Component::invokeRepeating(std::string_view name, double delay, double interval,
                                std::function<void()> fn) {
    SPIN_ASSERT(
        interval > 0,
        "a repeating timer needs an interval above zero: use invoke for a timer that fires once");
    World& w = world();
    w.timers().add(*this, name, w.time().time + delay, interval, std::move(fn));
}

void Component::cancelInvoke(std::string_view name) {
    world().timers().cancel(*this, name);
}
void Component::cancelAllInvokes() {
    world().timers().cancelAll(*this);
}
bool Component::isInvoking(std::string_view name) const {
    return world().timers().pending(*this, name);
}

}  // namespace platform
