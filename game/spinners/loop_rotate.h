// Turns a spinner's sprite continuously: `speed` degrees per second about
// the view axis (clockwise as the camera sees it), plus an optional tilt
// turn about the sprite's own y axis.
#pragma once

#include "platform/core/component.h"

namespace platform {
class GameObject;
}

namespace game {

class loopRotate final : public platform::Behaviour<loopRotate> {
  public:
    float speed = 0;
    int directionY = 0;

    void update() override;
};

// Sets the turn rate of a body's spinner, which is the body's first child.
void setSpinnerSpeed(platform::GameObject& body, int degreesPerSecond);

}  // namespace game
