// Pointer events: a press, the drags while it moves, and its release, for
// touch and mouse alike. Components that want them also derive from
// PointerHandler; the event system delivers each event to the first object,
// from the element under the pointer up through its parents, that has a
// handler.
#pragma once

#include "platform/core/math.h"

namespace platform {

class Camera;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // screen pixels from the lower-left
    Vec2 pressPosition;  // where this press began
    Vec2 delta;          // movement since the last event
    // The camera of the press; nullptr for overlay canvases.
    const Camera* pressEventCamera = nullptr;
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEventData& /*e*/) {}
    virtual void onDrag(const PointerEventData& /*e*/) {}
    virtual void onPointerUp(const PointerEventData& /*e*/) {}
    // Released over the same object that was pressed.
    virtual void onPointerClick(const PointerEventData& /*e*/) {}
};

}  // namespace platform
