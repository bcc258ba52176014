// A decorative spinner of the menu that wanders: it travels to a waypoint in
// 2 s, and whenever it touches the waypoint's trigger, the waypoint jumps to
// a random spot within the fixed bounds and the spinner sets off again.
#pragma once

#include "platform/core/component.h"
#include "platform/core/entity.h"

namespace platform {
class GameObject;
}

namespace game {

class MenuFidgetMove final : public platform::Behaviour<MenuFidgetMove> {
  public:
    static constexpr float kTripSeconds = 2;

    platform::Ref<platform::GameObject> dummyCube;

    void start() override;
    void onTriggerEnter2D(platform::Collider2D& other) override;

  private:
    void headForWaypoint();

    float xRight = 10;
    float xLeft = -10;
    float yUp = 6;
    float yDown = -6;
};

}  // namespace game
