// Routes pointer and text input to UI elements.
//
// A press goes to the topmost raycast target under the pointer: canvases by
// sorting order, then elements in drawing order (later siblings and deeper
// children draw on top). From that element the event climbs its parents to
// the first object with a PointerHandler; every live handler on that object
// gets it. A target without a handler above it still catches the press, so
// nothing behind it reacts; a press on no target goes nowhere.
//
// Drags and the release go to the object that took the press, wherever the
// pointer is; the click follows the release only when the pointer is over
// that same object again. An object destroyed or hidden while pressed gets
// no more events of that press. Every canvas is drawn as an overlay, so the
// press camera of these events is always nullptr.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/core/entity.h"
#include "platform/core/math.h"
#include "platform/core/service.h"
#include "platform/ui/pointer.h"
#include "platform/ui/press_map.h"

namespace platform {

class Canvas;
class GameObject;
class InputField;
class World;

class EventSystem : public Service {
  public:
    // From the backend, in screen pixels from the lower-left.
    void pointerDown(World& world, int pointerId, Vec2 position);
    void pointerMove(World& world, int pointerId, Vec2 position);
    void pointerUp(World& world, int pointerId, Vec2 position);
    void textInput(const std::string& utf8);
    void backspace();
    void submit();  // Enter

    // The object under a screen point that would take a press, or nullptr.
    GameObject* raycast(World& world, Vec2 position);
    // The same for many points, walking the tree once for each group of
    // PressMap::kPointsAtOnce: out[i] for positions[i] (what asking for each
    // in turn would give).
    void raycast(World& world, std::span<const Vec2> positions, std::span<GameObject*> out);
    // The topmost raycast target under a screen point, handler or not.
    GameObject* raycastElement(World& world, Vec2 position);
    void raycastElements(World& world, std::span<const Vec2> positions,
                         std::span<GameObject*> out);
    // Whether a text field wants the keyboard.
    bool wantsTextInput() const;
    // Moves the focus, ending the edit of the field that had it.
    void setFocused(InputField* field);
    InputField* focused() const;
    // Whether a pointer is held down.
    bool pressing(int pointerId) const;

    void beforeSceneUnload(World& world) override;

  private:
    struct Press {
        int pointerId;
        Ref<GameObject> target;  // the object whose handler took the press
        Ref<GameObject> hit;     // the element pressed
        PointerEventData data;
    };
    Press* findPress(int pointerId);
    void endPress(int pointerId);
    std::vector<Press> presses_;
    Ref<InputField> focused_;
    // Reused by every raycast, so that one allocates nothing once warm.
    std::vector<Canvas*> canvases_;
    std::array<GameObject*, PressMap::kPointsAtOnce> hits_{};
    PressMap pressMap_;
};

EventSystem& eventSystemOf(World& world);

}  // namespace platform
