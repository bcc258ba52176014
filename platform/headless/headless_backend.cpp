/*
 * Steps a world through virtual frames: both entry points first settle the frame time, then
 * runSeconds turns its duration into a frame count for runFrames.
 */
#include "platform/headless/headless_backend.h"

#include "platform/core/world.h"

namespace platform {

namespace {
double frameTimeOf(const World& world, double frameTime) {
    if (frameTime > 0) return frameTime;
    auto* headless = dynamic_cast<HeadlessBackend*>(world.backend());
    return headless ? headless->frameTime() : HeadlessBackend::kDefaultFrameTime;
}
}  // namespace

int runFrames(World& world, int frames, double frameTime) {
    frameTime = frameTimeOf(world, frameTime);
    int ran = 0;
    // Quit is checked before each frame, so a world already asking to quit runs none and returns
    // 0.
    for (; ran < frames && !world.quitRequested(); ++ran)
        world.runFrame(frameTime);
    return ran;
}

int runSeconds(World& world, double seconds, double frameTime) {
    frameTime = frameTimeOf(world, frameTime);
    // Counting frames rather than summing times keeps the count exact.
    int frames = static_cast<int>(seconds / frameTime + 0.5);
    return runFrames(world, frames, frameTime);
}

}  // namespace platform
