#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

bool live(const GameObject* o) {
    return o && !o->isDestroyPending() && o->activeInHierarchy();
}

bool isPressTarget(const GameObject& o) {
    for (const auto& c : o.components())
        if (auto* g = detail::componentAs<Graphic>(*c); g && g->enabled() && g->raycastTarget)
            return true;
    return false;
}

bool usableScale(Vec3 s) {
    return std::isfinite(s.x) && std::isfinite(s.y) && s.x != 0 && s.y != 0;
}

// One canvas's tree walked once for a set of press points, each carried
// down in every element's local space, together with the scale and the
// rectangle each parent hands on. Asking each element for its rectangle and
// its local point walked up to the root again, for every element and every
// point; the operations are the same, in the same order, so every answer is
// too. Drawing order is the tree's pre-order, so the last hit found is on top.
struct PressWalk {
    std::span<const Vec2> points;
    std::span<GameObject* const> done;  // points already taken by a canvas above
    std::span<GameObject*> topmost;
    std::vector<Vec3>& scratch;  // the points in each level's space, one row per level
    Vec2 screen;
};

void walkForPresses(GameObject& o, size_t parentRow, Vec3 parentScale, bool isRoot,
                    const Rect& parentRect, PressWalk& w) {
    if (!o.activeSelf() || o.isDestroyPending()) return;
    const Transform& t = o.transform();
    const size_t n = w.points.size(), row = w.scratch.size();
    w.scratch.resize(row + n);  // by index from here: the buffer may move
    for (size_t i = 0; i < n; ++i)
        w.scratch[row + i] = t.parentToLocal(w.scratch[parentRow + i]);
    const Vec3 scale = isRoot ? t.localScale() : scaled(parentScale, t.localScale());

    Rect offered;
    if (const auto* rt = o.getComponent<RectTransform>()) {
        offered = rt->rectIn(parentRect);
        if (isPressTarget(o) && usableScale(scale))
            for (size_t i = 0; i < n; ++i) {
                const Vec2 local = w.scratch[row + i].xy();
                if (!w.done[i] && std::isfinite(local.x) && std::isfinite(local.y) &&
                    offered.contains(local))
                    w.topmost[i] = &o;
            }
    } else if (const auto* canvas = o.getComponent<Canvas>()) {
        offered = canvas->rectFor(w.screen);
    }
    for (GameObject* child : o.children())
        walkForPresses(*child, row, scale, false, offered, w);
    w.scratch.resize(row);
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

void EventSystem::raycastElements(World& world, std::span<const Vec2> positions,
                                  std::span<GameObject*> out) {
    const size_t n = positions.size();
    std::fill(out.begin(), out.end(), nullptr);
    hits_.resize(n);
    const Vec2 screen = screenOf(world).size();
    canvasesInDrawOrder(world, canvases_);
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        GameObject& root = (*it)->gameObject();
        const GameObject* parent = root.parent();
        const auto* rt = root.getComponent<RectTransform>();
        scratch_.clear();
        for (Vec2 p : positions)
            scratch_.push_back(parent ? parent->transform().inverseTransformPoint(Vec3{p, 0})
                                      : Vec3{p, 0});
        std::fill(hits_.begin(), hits_.end(), nullptr);
        PressWalk walk{positions, out, hits_, scratch_, screen};
        walkForPresses(root, 0, parent ? parent->transform().lossyScale() : Vec3::one(), !parent,
                       rt ? rt->parentRect() : Rect{}, walk);
        bool allTaken = true;
        for (size_t i = 0; i < n; ++i) {
            if (!out[i]) out[i] = hits_[i];
            allTaken = allTaken && out[i];
        }
        if (allTaken) return;
    }
}

void EventSystem::raycast(World& world, std::span<const Vec2> positions,
                          std::span<GameObject*> out) {
    raycastElements(world, positions, out);
    for (GameObject*& o : out)
        o = handlerAbove(o);
}

GameObject* EventSystem::raycastElement(World& world, Vec2 position) {
    GameObject* element = nullptr;
    raycastElements(world, {&position, 1}, {&element, 1});
    return element;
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
