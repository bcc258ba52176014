/*
 * Moves properties of scene objects over time, one step per update. The public calls that create
 * tweens pack start and end values into two four-channel colors, so one interpolation serves
 * positions, scales, angles, colors, alphas and plain numbers. Each call returns a handle holding
 * an id, which is looked up again on every use because the lists shift as tweens end. While an
 * update runs, new tweens wait in a second list and stopped ones are only marked, so the list
 * being walked keeps its layout. Completion callbacks run last, once both lists are settled.
 */
#include "platform/core/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/colorable.h"
#include "platform/core/game_object.h"

namespace platform {
namespace {
// Alpha is set to 0 and carries nothing for vector tweens; toVec drops it again.
Color fromVec(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
Vec3 toVec(Color c) {
    return {c.r, c.g, c.b};
}

Colorable* firstColorableOf(GameObject& obj) {
    for (auto& c : obj.components())
        if (auto* col = detail::componentAs<Colorable>(*c)) return col;
    return nullptr;
}

// Takes the named axes from `value`, the others from `current`.
Vec3 pickAxes(Vec3 current, Vec3 value, uint8_t axes) {
    return {axes & AxisX ? value.x : current.x, axes & AxisY ? value.y : current.y,
            axes & AxisZ ? value.z : current.z};
}
}  // namespace

// ---- handle ----

TweenHandle& TweenHandle::delay(float seconds) {
    // The delay is read only until the tween begins, so setting it afterwards changes nothing.
    if (auto* t = service_ ? service_->find(id_) : nullptr) t->delay = seconds;
    return *this;
}
TweenHandle& TweenHandle::ease(Ease e) {
    if (auto* t = service_ ? service_->find(id_) : nullptr) t->ease = e;
    return *this;
}
TweenHandle& TweenHandle::pingPong() {
    if (auto* t = service_ ? service_->find(id_) : nullptr) t->pingPong = true;
    return *this;
}
// Even a zero-duration tween completes in update, not in the call that creates it, so there is
// time to attach the callback here. A second call replaces the first callback.
TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (auto* t = service_ ? service_->find(id_) : nullptr) t->completeFn = std::move(fn);
    return *this;
}
bool TweenHandle::running() const {
    auto* t = service_ ? service_->find(id_) : nullptr;
    // A tween still waiting out its delay counts as running. The done check matters during an
    // update, when finished tweens stay in the list until the sweep.
    return t && !t->done;
}

// ---- service ----

// Room for every fade and page entrance running at once, so that a new high
// in their number does not grow the lists in the middle of a frame.
constexpr size_t kTweenRoom = 128;

TweenService::TweenService() {
    tweens_.reserve(kTweenRoom);
    pending_.reserve(kTweenRoom);
}

// The pointer is good only until either list changes, so callers use it at once and keep the id.
// Ids start at 1, so the 0 of a default handle matches no tween.
TweenService::Tween* TweenService::find(uint64_t id) {
    for (auto* list : {&tweens_, &pending_})
        for (auto& t : *list)
            if (t.id == id) return &t;
    return nullptr;
}

TweenService::Tween TweenService::make(GameObject& obj, Kind kind, Color from, Color to,
                                       uint8_t axes, bool resolveStartLater, bool byAmount,
                                       float duration) {
    Tween t;
    t.target = &obj;
    t.kind = kind;
    t.from = from;
    t.to = to;
    t.axes = axes;
    t.resolveStartLater = resolveStartLater;
    t.byAmount = byAmount;
    t.duration = duration;
    return t;
}

// Callbacks run by update may create tweens. Pushing those onto the walked list could reallocate
// it and leave update's reference to the current tween dangling, so they go to the pending list.
TweenHandle TweenService::add(Tween t) {
    t.id = nextId_++;
    uint64_t id = t.id;
    (updating_ ? pending_ : tweens_).push_back(std::move(t));
    return {this, id};
}

Colorable* TweenService::colorableOf(Tween& t) {
    // Only a hit is cached. An object without a Colorable is searched again on each call, so one
    // added later is still picked up.
    if (!t.colorable) t.colorable = firstColorableOf(*t.target);
    return t.colorable;
}

Color TweenService::read(Tween& t) const {
    GameObject& o = *t.target;
    switch (t.kind) {
        case Kind::MoveLocal:
            return fromVec(o.transform().localPosition());
        case Kind::MoveWorld:
            return fromVec(o.transform().position());
        case Kind::Scale:
            return fromVec(o.transform().localScale());
        case Kind::Rotate:
            return fromVec(o.transform().localEulerAngles());
        case Kind::Color:
            if (auto* c = colorableOf(t)) return c->color();
            return {};
        case Kind::Alpha:
            // Alpha travels in the red channel, where apply picks it up again as c.r.
            if (auto* c = colorableOf(t)) return {c->color().a, 0, 0, 0};
            return {};
        case Kind::Value:
            return t.from;
    }
    return {};
}

void TweenService::apply(Tween& t, float v) {
    GameObject& o = *t.target;
    Color c = lerp(t.from, t.to, v);
    Transform& tr = o.transform();
    switch (t.kind) {
        case Kind::MoveLocal:
            // The axes not named are read afresh at every step, so something else may move the
            // object along them while the tween runs.
            tr.setLocalPosition(pickAxes(tr.localPosition(), toVec(c), t.axes));
            break;
        case Kind::MoveWorld:
            tr.setPosition(pickAxes(tr.position(), toVec(c), t.axes));
            break;
        case Kind::Scale:
            // Writes all three axes. scaleFrom gives its unnamed axes the same start and end, so
            // they hold the value found at creation.
            tr.setLocalScale(toVec(c));
            break;
        case Kind::Rotate:
            // Angles are interpolated as plain numbers: from 350 to 10 the turn goes back through
            // 180, not across 0.
            tr.setLocalEulerAngles(toVec(c));
            break;
        case Kind::Color:
            if (auto* col = colorableOf(t)) col->setColor(c);
            break;
        case Kind::Alpha:
            if (auto* col = colorableOf(t)) col->setColor(col->color().withAlpha(c.r));
            break;
        case Kind::Value:
            if (t.valueFn) t.valueFn(c.r);
            break;
    }
}

void TweenService::begin(Tween& t) {
    t.begun = true;
    // From-tweens and value tweens had both ends fixed when they were made.
    if (!t.resolveStartLater) return;
    Color current = read(t);
    if (t.byAmount) {
        // By-tweens scale by factors: a pulse of (1.1, 1.1, 1) leaves z alone.
        t.to = {current.r * t.to.r, current.g * t.to.g, current.b * t.to.b, current.a};
    } else if (t.kind == Kind::MoveLocal || t.kind == Kind::MoveWorld) {
        // With the object at (1, 2, 3), a move to (5, 9, 9) on AxisX alone gets the end (5, 2, 3).
        t.to = fromVec(pickAxes(toVec(current), toVec(t.to), t.axes));
    }
    t.from = current;
}

TweenHandle TweenService::moveLocalTo(GameObject& obj, Vec3 to, float duration, uint8_t axes) {
    return add(make(obj, Kind::MoveLocal, {}, fromVec(to), axes, true, false, duration));
}
TweenHandle TweenService::moveTo(GameObject& obj, Vec3 to, float duration, uint8_t axes) {
    return add(make(obj, Kind::MoveWorld, {}, fromVec(to), axes, true, false, duration));
}
TweenHandle TweenService::moveLocalFrom(GameObject& obj, Vec3 from, float duration, uint8_t axes) {
    // Read before the object is displaced, since this is the place the tween returns to. The
    // object takes the start position at once, so it also waits there during any delay.
    Vec3 here = obj.transform().localPosition();
    Vec3 start = pickAxes(here, from, axes);
    obj.transform().setLocalPosition(start);
    return add(
        make(obj, Kind::MoveLocal, fromVec(start), fromVec(here), axes, false, false, duration));
}
TweenHandle TweenService::moveFrom(GameObject& obj, Vec3 from, float duration, uint8_t axes) {
    Vec3 here = obj.transform().position();
    Vec3 start = pickAxes(here, from, axes);
    obj.transform().setPosition(start);
    return add(
        make(obj, Kind::MoveWorld, fromVec(start), fromVec(here), axes, false, false, duration));
}
TweenHandle TweenService::scaleTo(GameObject& obj, Vec3 to, float duration) {
    return add(make(obj, Kind::Scale, {}, fromVec(to), AxesXYZ, true, false, duration));
}
TweenHandle TweenService::scaleFrom(GameObject& obj, Vec3 from, float duration, uint8_t axes) {
    Vec3 here = obj.transform().localScale();
    Vec3 start = pickAxes(here, from, axes);
    obj.transform().setLocalScale(start);
    return add(make(obj, Kind::Scale, fromVec(start), fromVec(here), axes, false, false, duration));
}
TweenHandle TweenService::scaleBy(GameObject& obj, Vec3 by, float duration) {
    return add(make(obj, Kind::Scale, {}, fromVec(by), AxesXYZ, true, true, duration));
}
TweenHandle TweenService::rotateTo(GameObject& obj, Vec3 eulerTo, float duration) {
    return add(make(obj, Kind::Rotate, {}, fromVec(eulerTo), AxesXYZ, true, false, duration));
}
TweenHandle TweenService::colorTo(GameObject& obj, Color to, float duration) {
    return add(make(obj, Kind::Color, {}, to, AxesXYZ, true, false, duration));
}
TweenHandle TweenService::alphaTo(GameObject& obj, float to, float duration) {
    return add(make(obj, Kind::Alpha, {}, {to, 0, 0, 0}, AxesXYZ, true, false, duration));
}
TweenHandle TweenService::alphaFrom(GameObject& obj, float from, float duration) {
    Tween t = make(obj, Kind::Alpha, {from, 0, 0, 0}, {}, AxesXYZ, false, false, duration);
    // The current alpha must be read before apply at 0 overwrites it with the start value.
    t.to = read(t);
    apply(t, 0);
    return add(std::move(t));
}
// The object is not changed here; it ties the tween's life to its own, so its death or stopAll
// ends the calls to fn.
TweenHandle TweenService::value(GameObject& obj, float from, float to, float duration,
                                std::function<void(float)> fn) {
    Tween t =
        make(obj, Kind::Value, {from, 0, 0, 0}, {to, 0, 0, 0}, AxesXYZ, false, false, duration);
    t.valueFn = std::move(fn);
    return add(std::move(t));
}

void TweenService::stopAll(const GameObject& obj) {
    for (auto* list : {&tweens_, &pending_})
        for (auto& t : *list)
            if (t.target.get() == &obj) t.done = true;
    // During an update the marked tweens stay put, because erasing would shift elements under its
    // loop; its own sweep removes them. Stopping does not itself call the completion callback.
    if (!updating_) {
        auto dead = [](const Tween& t) { return t.done; };
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), dead), tweens_.end());
    }
}

bool TweenService::isTweening(const GameObject& obj) const {
    for (auto* list : {&tweens_, &pending_})
        for (auto& t : *list)
            if (!t.done && t.target.get() == &obj) return true;
    return false;
}

size_t TweenService::activeCount() const {
    size_t n = 0;
    for (auto* list : {&tweens_, &pending_})
        for (auto& t : *list)
            n += t.done ? 0 : 1;
    return n;
}

void TweenService::update(float dt) {
    updating_ = true;
    std::vector<std::function<void()>> completed;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        if (t.done) continue;
        // Checked before anything dereferences the target. A tween dropped this way does not call
        // its completion callback.
        if (!t.target.alive()) {
            t.done = true;
            continue;
        }
        float step = dt;
        if (!t.begun) {
            if (t.delay > step) {
                t.delay -= step;
                continue;
            }
            // Only the time left over after the delay counts. With a delay of 0.5 and steps of
            // 0.2, two steps leave 0.1, and the third begins the tween with 0.1 already elapsed.
            step -= t.delay;
            t.delay = 0;
            begin(t);
        }
        t.elapsed += step;
        if (t.pingPong) {
            // Kept within one round trip, so an endless loop keeps its precision.
            if (t.duration > 0) t.elapsed = std::fmod(t.elapsed, 2 * t.duration);
            float cycles = t.duration > 0 ? t.elapsed / t.duration : 0;
            float whole = std::floor(cycles);
            float f = cycles - whole;
            // Odd trips run backward. With duration 1 and elapsed 1.25, whole is 1 and f is 0.25,
            // so the curve is read at 0.75. This branch never marks the tween done, so it goes on
            // until stopped or its object dies.
            bool back = static_cast<int64_t>(whole) % 2 == 1;
            apply(t, eased_(t.ease, back ? 1 - f : f));
            continue;
        }
        // Catching a zero duration here also keeps the division below from dividing by zero.
        if (t.duration <= 0 || t.elapsed >= t.duration) {
            apply(t, 1.0f);  // land exactly on the end value, whatever the curve
            t.done = true;
            // Moved out because the tween is erased before the callbacks run.
            if (t.completeFn) completed.push_back(std::move(t.completeFn));
            continue;
        }
        apply(t, eased_(t.ease, t.elapsed / t.duration));
    }
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.done; }),
        tweens_.end());
    // Tweens added during this pass take their first step in the next update.
    for (auto& t : pending_)
        tweens_.push_back(std::move(t));
    pending_.clear();
    updating_ = false;
    // The flag is already cleared, so a callback can add or stop tweens directly in the main list.
    // The callbacks live in a local vector, out of reach of those changes.
    for (auto& fn : completed)
        fn();
}

}  // namespace platform
