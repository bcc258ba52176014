// A simpler joystick with no layouts: the drag mapping alone, a direction
// up to length 1, and the raw axis input as its fallback.
#pragma once

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/math.h"
#include "platform/core/scene_singleton.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer.h"

namespace game {

class virtualjoystick2 final : public platform::Behaviour<virtualjoystick2>,
                         public platform::PointerHandler {
  public:
    static constexpr platform::SceneSingleton<virtualjoystick2> mee{};
    int Sidecount = 0;

    float Horizontal() const;
    float Vertical() const;

    void awake() override;
    void start() override;
    void onPointerDown(const platform::PointerEventData& e) override;
    void onDrag(const platform::PointerEventData& e) override;
    void onPointerUp(const platform::PointerEventData& e) override;

  private:
    platform::Ref<platform::Image> Bgimage;
    platform::Ref<platform::Image> Joystickimage;
    platform::Vec3 inputvector;
};

// A touch area that swallows presses so they reach nothing behind it.
class joyStickPositionSet final : public platform::Behaviour<joyStickPositionSet>,
                            public platform::PointerHandler {
  public:
    platform::Ref<platform::GameObject> joyStickParent;

    void onPointerDown(const platform::PointerEventData&) override {}
    void onPointerUp(const platform::PointerEventData&) override {}
};

}  // namespace game
