#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

bool live(const GameObject* o) {
    return o && !o->isDestroyPending() && o->activeInHierarchy();
}

bool catchesPress(const GameObject& o, Vec2 screenPoint) {
    const auto* rt = o.getComponent<RectTransform>();
    if (!rt) return false;
    bool target = false;
    for (const auto& c : o.components())
        if (auto* g = detail::componentAs<Graphic>(*c); g && g->enabled() && g->raycastTarget)
            target = true;
    Vec2 local;
    return target && screenPointToLocalPointInRectangle(*rt, screenPoint, nullptr, local) &&
           rt->rect().contains(local);
}

// Drawing order is the tree's pre-order, so the last hit found is on top.
void findTopmost(GameObject& o, Vec2 screenPoint, GameObject*& topmost) {
    if (!o.activeSelf() || o.isDestroyPending()) return;
    if (catchesPress(o, screenPoint)) topmost = &o;
    for (GameObject* child : o.children())
        findTopmost(*child, screenPoint, topmost);
}

bool hasHandler(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled() && detail::componentAs<PointerHandler>(*c)) return true;
    return false;
}

GameObject* handlerAbove(GameObject* element) {
    for (GameObject* o = element; o; o = o->parent())
        if (hasHandler(*o)) return o;
    return nullptr;
}

// By index, and checking the object before each handler: a handler may add
// components, hide its object or destroy it.
template <class Fn>
void deliver(GameObject& target, Fn&& fn) {
    for (size_t i = 0; i < target.components().size() && live(&target); ++i) {
        Component* c = target.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* handler = detail::componentAs<PointerHandler>(*c)) fn(*handler);
    }
}

}  // namespace

GameObject* EventSystem::raycastElement(World& world, Vec2 position) {
    canvasesInDrawOrder(world, canvases_);
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        GameObject* topmost = nullptr;
        findTopmost((*it)->gameObject(), position, topmost);
        if (topmost) return topmost;
    }
    return nullptr;
}

GameObject* EventSystem::raycast(World& world, Vec2 position) {
    return handlerAbove(raycastElement(world, position));
}

EventSystem::Press* EventSystem::findPress(int pointerId) {
    for (Press& p : presses_)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

bool EventSystem::pressing(int pointerId) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& p) { return p.pointerId == pointerId; });
}

void EventSystem::endPress(int pointerId) {
    presses_.erase(std::remove_if(presses_.begin(), presses_.end(),
                                  [&](const Press& p) { return p.pointerId == pointerId; }),
                   presses_.end());
}

void EventSystem::pointerDown(World& world, int pointerId, Vec2 position) {
    // A press whose release never came (a lost touch): let its target know
    // it is no longer held, without a click.
    if (Press* stale = findPress(pointerId)) {
        Press old = *stale;
        endPress(pointerId);
        if (GameObject* t = old.target.get(); live(t))
            deliver(*t, [&](PointerHandler& h) { h.onPointerUp(old.data); });
    }

    GameObject* element = raycastElement(world, position);
    GameObject* target = handlerAbove(element);
    if (InputField* field = focused(); field && target != &field->gameObject()) field->endEdit();
    if (!live(target)) return;

    PointerEventData data;
    data.pointerId = pointerId;
    data.position = data.pressPosition = position;
    presses_.push_back({pointerId, Ref<GameObject>(target), Ref<GameObject>(element), data});
    deliver(*target, [&](PointerHandler& h) { h.onPointerDown(data); });
}

void EventSystem::pointerMove(World& /*world*/, int pointerId, Vec2 position) {
    Press* press = findPress(pointerId);
    if (!press) return;
    GameObject* target = press->target.get();
    if (!live(target)) {
        endPress(pointerId);
        return;
    }
    if (position == press->data.position) return;
    press->data.delta = position - press->data.position;
    press->data.position = position;
    // A copy: a handler may press or release, which moves the list.
    PointerEventData data = press->data;
    deliver(*target, [&](PointerHandler& h) { h.onDrag(data); });
}

void EventSystem::pointerUp(World& world, int pointerId, Vec2 position) {
    Press* press = findPress(pointerId);
    if (!press) return;
    Press ended = *press;
    endPress(pointerId);
    GameObject* target = ended.target.get();
    if (!live(target)) return;
    ended.data.delta = position - ended.data.position;
    ended.data.position = position;
    deliver(*target, [&](PointerHandler& h) { h.onPointerUp(ended.data); });
    if (live(target) && raycast(world, position) == target)
        deliver(*target, [&](PointerHandler& h) { h.onPointerClick(ended.data); });
}

InputField* EventSystem::focused() const {
    return focused_.get();
}

bool EventSystem::wantsTextInput() const {
    InputField* field = focused();
    return field && field->focused() && field->isActiveAndEnabled() &&
           !field->gameObject().isDestroyPending();
}

void EventSystem::setFocused(InputField* field) {
    InputField* old = focused();
    if (old == field) return;
    // Recorded first: each side's call back into here then finds nothing to do.
    focused_ = Ref<InputField>(field);
    if (old) old->endEdit();
    if (field) field->focus();
}

void EventSystem::textInput(const std::string& utf8) {
    if (wantsTextInput()) focused()->insertText(utf8);
}

void EventSystem::backspace() {
    if (wantsTextInput()) focused()->backspace();
}

void EventSystem::submit() {
    if (wantsTextInput()) focused()->endEdit();
}

void EventSystem::beforeSceneUnload(World& /*world*/) {
    presses_.clear();
}

EventSystem& eventSystemOf(World& world) {
    if (auto* e = world.findService<EventSystem>()) return *e;
    return world.addService<EventSystem>();
}

}  // namespace platform
