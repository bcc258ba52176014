/*
 * Turns one pointer's press into a steering vector and a knob offset. A press stores its pointer
 * id in holder_, places the container and then runs the drag code, so a touch steers before it has
 * moved. The release clears the id, the vector and the knob together, and update() calls that same
 * release once the event system stops reporting the holder as pressing.
 */
#include "game/input/virtualjoystick.h"

#include <algorithm>

#include "game/input/joystick_mapping.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"

namespace game {

void Virtualjoystick::awake() {
    mee.claim(*this);
}

void Virtualjoystick::start() {
    Bgimage = gameObject().getComponent<platform::Image>();
    if (gameObject().childCount() > 0)
        Joystickimage = gameObject().child(0)->getComponent<platform::Image>();
    platform::log::game("JoyStickType={}", MatchSession::of(world()).joyStickType);
    placeContainerForLayout();
}

void Virtualjoystick::placeContainerForLayout() {
    platform::GameObject* container = gameObject().parent();
    if (!container) return;
    // Types 1 and 2 share the right-hand resting place; any other value leaves the container where
    // it is.
    if (MatchSession::of(world()).joyStickType == 0)
        container->transform().setLocalPosition(leftJoyStickPos);
    else if (MatchSession::of(world()).joyStickType == 1 ||
             MatchSession::of(world()).joyStickType == 2)
        container->transform().setLocalPosition(rightJoyStickPos);
}

void Virtualjoystick::update() {
    if (holder_ == kNoPointer || platform::eventSystemOf(world()).pressing(holder_)) return;
    // The made-up event carries only the id, the one field onPointerUp reads.
    platform::PointerEventData ended;
    ended.pointerId = holder_;
    onPointerUp(ended);
}

void Virtualjoystick::onPointerDown(const platform::PointerEventData& e) {
    if (holder_ != kNoPointer && holder_ != e.pointerId) return;
    holder_ = e.pointerId;
    platform::GameObject* container = gameObject().parent();
    if (container) {
        // The container moves before onDrag below, so the press is measured with the stick already
        // in its new place.
        if (MatchSession::of(world()).joyStickType == 2)
            container->transform().setPosition({e.position.x, e.position.y, 0});
        else
            placeContainerForLayout();
    }
    onDrag(e);
}

void Virtualjoystick::onDrag(const platform::PointerEventData& e) {
    if (holder_ != e.pointerId) return;
    platform::Vec2 p, size;
    // Without a usable fraction the last direction and knob offset stay in force.
    if (!pressFraction(*this, e, p, size)) return;
    JoystickReading r = Sidecount == 0 ? standardMapping(p, size, kMaxDirectionLength, 0.25f)
                                       : mirroredMapping(p, size, 0.5f);
    inputvector = r.direction;
    setKnob(Joystickimage.get(), r.knob);
}

void Virtualjoystick::onPointerUp(const platform::PointerEventData& e) {
    if (holder_ != e.pointerId) return;
    holder_ = kNoPointer;
    inputvector = {};
    setKnob(Joystickimage.get(), {});
    placeContainerForLayout();
}

float Virtualjoystick::Horizontal() const {
    // Each axis falls back by itself: with x = 0.1 and z = 0 this returns 0.1 while Vertical reads
    // the input axis, where a full 1 is cut to 0.2.
    if (inputvector.x != 0) return inputvector.x;
    return std::clamp(platform::inputOf(world()).getAxis("Horizontal"), -kMaxDirectionLength,
                      kMaxDirectionLength);
}

float Virtualjoystick::Vertical() const {
    if (inputvector.z != 0) return inputvector.z;
    return std::clamp(platform::inputOf(world()).getAxis("Vertical"), -kMaxDirectionLength,
                      kMaxDirectionLength);
}

}  // namespace game
