// Routes pointer and text input to UI elements.
//
// A press goes to the topmost raycast target under the pointer: canvases by
// sorting order, then elements in drawing order (later siblings and deeper
// children draw on top). From that element the event climbs its parents to
// the first object with a PointerHandler. Drags and the release go to the
// object that took the press, wherever the pointer is.
#pragma once

#include <string>
#include <vector>

#include "platform/core/entity.h"
#include "platform/core/math.h"
#include "platform/core/service.h"
#include "platform/ui/pointer.h"

namespace platform {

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
    // Whether a text field wants the keyboard.
    bool wantsTextInput() const;
    void setFocused(InputField* field);

    void beforeSceneUnload(World& world) override;

  private:
    struct Press {
        int pointerId;
        Ref<GameObject> target;  // the object whose handler took the press
        Ref<GameObject> hit;     // the element pressed
        PointerEventData data;
    };
    std::vector<Press> presses_;
    Ref<InputField> focused_;
};

EventSystem& eventSystemOf(World& world);

}  // namespace platform
