// The on-screen joystick of the match: a background ring and a knob. A drag
// on the ring becomes a direction for the player's main body; without a
// touch the "Horizontal" and "Vertical" axes (keys, game pad) stand in.
//
// Its container (the parent) sits at the lower left or lower right, or, in
// the floating layout, jumps under the finger at each press.
//
// The finger that took the stick keeps it until it lifts: on a screen where
// several fingers are down, another finger's press, drag or release never
// moves, jumps or resets the stick, in every layout.
#pragma once

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/math.h"
#include "platform/core/scene_singleton.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer.h"

namespace game {

class Virtualjoystick final : public platform::Behaviour<Virtualjoystick>,
                        public platform::PointerHandler {
  public:
    // The longest direction the standard mapping and the axis fallback give.
    static constexpr float kMaxDirectionLength = 0.2f;

    static constexpr platform::SceneSingleton<Virtualjoystick> mee{};
    int Sidecount = 0;

    float Horizontal() const;
    float Vertical() const;
    platform::Vec3 direction() const { return inputvector; }
    // Whether this pointer is the one steering.
    bool heldBy(int pointerId) const { return holder_ == pointerId; }

    void awake() override;
    void start() override;
    // Lets go of a press that ended without reaching the stick (its object
    // or the press area hidden meanwhile), so the stick never stays held.
    void update() override;
    void onPointerDown(const platform::PointerEventData& e) override;
    void onDrag(const platform::PointerEventData& e) override;
    void onPointerUp(const platform::PointerEventData& e) override;

  private:
    void placeContainerForLayout();

    platform::Ref<platform::Image> Bgimage;
    platform::Ref<platform::Image> Joystickimage;
    platform::Vec3 inputvector;
    platform::Vec3 leftJoyStickPos{-430, -170, 0};
    platform::Vec3 rightJoyStickPos{430, -170, 0};
    static constexpr int kNoPointer = -1000;  // ids are the mouse (-1) and fingers (0, 1, ...)
    int holder_ = kNoPointer;
};

}  // namespace game
