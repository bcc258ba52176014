// Axis input by name ("Horizontal", "Vertical", each in [-1, 1]) from keys
// or a game pad, and the back event (Escape, the phone's back key).
// The backend writes; the game reads.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/service.h"

namespace platform {

class World;

class Input : public Service {
  public:
    Input() = default;
    // The world whose frames the back event is counted in; without one, the
    // world whose frame is running.
    explicit Input(const World& world) : world_(&world) {}

    // 0 for an axis nobody has set.
    float getAxis(const std::string& name) const;
    // Kept within [-1, 1].
    void setAxis(const std::string& name, float value);
    // True during the frame in which the back event arrived, and false from
    // the next one on, whether or not the backend clears it.
    bool backPressed() const;
    void setBackPressed(bool on);

  private:
    int64_t frameNow() const;
    std::unordered_map<std::string, float> axes_;
    bool back_ = false;
    int64_t backFrame_ = 0;
    const World* world_ = nullptr;
};

Input& inputOf(World& world);

// Key and stick states to axis values: the opposite keys cancel, and the
// stick wins when it is pushed past its dead zone. The stick's travel past
// the dead zone is spread over the whole range, so the value starts from 0
// rather than jumping to the dead zone's size.
float axisFromKeys(bool negative, bool positive, float stick, float deadZone = 0.2f);

}  // namespace platform
