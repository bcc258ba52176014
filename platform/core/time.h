// The clock as the game sees it. deltaTime is the scaled frame time, or the
// fixed step while fixed-step callbacks run.
#pragma once

#include <cstdint>

namespace platform {

struct Time {
    static constexpr double kFixedDeltaTime = 0.02;
    // A frame longer than this is treated as this long, so that a stall
    // (a debugger, a phone waking up) does not run hundreds of fixed steps.
    static constexpr double kMaxFrameTime = 0.25;

    double time = 0;  // scaled seconds since the world began
    double unscaledTime = 0;
    float deltaTime = 0;  // scaled
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = static_cast<float>(kFixedDeltaTime);
    float timeScale = 1;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedStep = false;
    bool operator==(const Time&) const = default;
};

}  // namespace platform
