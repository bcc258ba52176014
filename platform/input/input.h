// Axis input by name ("Horizontal", "Vertical", each in [-1, 1]) from keys
// or a game pad, and the back event (Escape, the phone's back key).
// The backend writes; the game reads.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/core/service.h"

namespace platform {

class World;

class Input : public Service {
  public:
    float getAxis(const std::string& name) const;
    void setAxis(const std::string& name, float value);
    // True during the frame in which the back event arrived.
    bool backPressed() const { return back_; }
    void setBackPressed(bool on) { back_ = on; }

  private:
    std::unordered_map<std::string, float> axes_;
    bool back_ = false;
};

Input& inputOf(World& world);

// Key and stick states to axis values: the opposite keys cancel, and the
// stick wins when it is pushed past its dead zone.
float axisFromKeys(bool negative, bool positive, float stick, float deadZone = 0.2f);

}  // namespace platform
