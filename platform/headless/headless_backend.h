// The headless backend: no window, no sound device, and a virtual clock that
// advances a fixed frame time per frame, as fast as the machine allows. Tests,
// benchmarks and the command line's --headless mode run the game through it.
#pragma once

#include <functional>

#include "platform/core/backend.h"

namespace platform {

class World;

class HeadlessBackend : public Backend {
  public:
    static constexpr double kDefaultFrameTime = 1.0 / 60.0;

    explicit HeadlessBackend(double frameTime = kDefaultFrameTime) : frameTime_(frameTime) {}
    double frameTime() const { return frameTime_; }

    // Called at the input point of each frame; tools use it to feed input.
    std::function<void(World&)> onPollEvents;

    void pollEvents(World& world) override {
        if (onPollEvents) onPollEvents(world);
    }

  private:
    double frameTime_;
};

// Runs frames of the virtual clock and returns how many ran; both stop early
// when the world asks to quit. A frame time of 0 means the frame time of the
// world's HeadlessBackend, or kDefaultFrameTime when it has none.
int runFrames(World& world, int frames, double frameTime = 0);
// Runs until `seconds` of unscaled virtual time have passed.
int runSeconds(World& world, double seconds, double frameTime = 0);

}  // namespace platform
