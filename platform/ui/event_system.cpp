/*
 * Turns raw pointer and keyboard calls into handler calls on UI objects. A press point is tried
 * against the canvases from the top down, and the element found is climbed to an object with a
 * handler. That object is stored under the pointer's id, so moves and the release look it up
 * instead of resolving the point again. Handlers may call back in here, so press records are
 * copied, and ended ones removed, before any handler sees them. Keyboard input skips all this and
 * goes to the one focused field.
 */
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

// A disabled handler does not count, so the climb goes on past its object to a parent that can
// respond.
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
    // A non-null slot means the point is taken, so leftovers from the caller would hide real hits.
    // `out` must be at least as long as `positions`.
    std::fill(out.begin(), out.end(), nullptr);
    canvasesInDrawOrder(world, canvases_);
    // In groups of a fixed size, so that the buffers a raycast fills are as
    // long as a group and not as the caller's list: a pilot that sees more
    // buttons than ever before does not grow them.
    for (size_t first = 0; first < positions.size(); first += PressMap::kPointsAtOnce) {
        // The last group may be short: kPointsAtOnce + 1 points leave n = 1 for the second.
        const size_t n = std::min(PressMap::kPointsAtOnce, positions.size() - first);
        const std::span<const Vec2> group = positions.subspan(first, n);
        const std::span<GameObject*> found = out.subspan(first, n);
        const std::span<GameObject*> hits(hits_.data(), n);
        for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
            // The press map writes only the points that land, so an entry from the previous group
            // would otherwise pass for a hit.
            std::fill(hits.begin(), hits.end(), nullptr);
            pressMap_.raycast(world, **it, group, found, hits);
            bool allTaken = true;
            for (size_t i = 0; i < n; ++i) {
                if (!found[i]) found[i] = hits[i];
                allTaken = allTaken && found[i];
            }
            if (allTaken) break;
        }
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
        // Copied because endPress erases the record `stale` points to.
        Press old = *stale;
        endPress(pointerId);
        if (GameObject* t = old.target.get(); live(t))
            deliver(*t, [&](PointerHandler& h) { h.onPointerUp(old.data); });
    }

    GameObject* element = raycastElement(world, position);
    GameObject* target = handlerAbove(element);
    // Runs even when the press hit nothing, so pressing empty space ends an edit. Ending it runs
    // the field's callback, which may hide the target; hence the live check comes after.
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
    // Measured from the last event, not from the press: pressed at (10, 10), then moved to (13,
    // 10) and (13, 14), the deltas are (3, 0) and (0, 4).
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
    // Removed before the handlers run, so pressing() is already false in onPointerUp and a new
    // press with this id is not taken for a stale one.
    endPress(pointerId);
    GameObject* target = ended.target.get();
    if (!live(target)) return;
    ended.data.delta = position - ended.data.position;
    ended.data.position = position;
    deliver(*target, [&](PointerHandler& h) { h.onPointerUp(ended.data); });
    // Checked again because onPointerUp may have hidden the target. Handler objects are compared,
    // not elements, so sliding between two children of one button still clicks.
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

// When B takes over from A, A's endEdit sees that it no longer holds the focus and leaves B in
// place. B's focus() returns at once if B started the change.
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
    // No release is sent; later moves and releases of a pointer still held find no record and do
    // nothing.
    presses_.clear();
}

EventSystem& eventSystemOf(World& world) {
    return world.findOrAddService<EventSystem>();
}

}  // namespace platform
