#include "game/frontend/fps_display.h"

#include <spdlog/fmt/fmt.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/gui.h"
#include "platform/render/screen.h"
#include "platform/system/application.h"

namespace game {

std::string FPSDisplay::labelText(float smoothedDeltaTime) {
    // Guards the division below: a time of 0 gives "0.0 ms (-- fps)".
    if (smoothedDeltaTime <= 0) return fmt::format("{:.1f} ms (-- fps)", 0.0);
    return fmt::format("{:.1f} ms ({:.0f} fps)", smoothedDeltaTime * 1000.0f,
                       1.0f / smoothedDeltaTime);
}

void FPSDisplay::awake() {
    auto& app = platform::applicationOf(world());
    app.vSyncCount = 0;
    app.targetFrameRate = kTargetFrameRate;
}

// Each frame closes a tenth of the gap to the newest time. From 0 with steady 0.02 s frames the
// average goes 0.002, 0.0038 and so on, so the first readings show too high a rate.
void FPSDisplay::update() {
    // Unscaled: a paused match still draws frames, and shows their rate.
    deltaTime += (time().unscaledDeltaTime - deltaTime) * 0.1f;
}

bool FPSDisplay::shown() {
#ifndef NDEBUG
    return true;
#else
    return platform::log::systemDebugEnabled();
#endif
}

void FPSDisplay::onGui() {
    // From the second frame: the first has no frame before it to time, and
    // the label would make a debug run's first frame unlike a player's.
    if (!shown() || time().frameCount == 0) return;
    const auto& screen = platform::screenOf(world());
    const int w = screen.width;
    const int h = screen.height;
    platform::guiOf(world()).label(0, 0, float(w), float((2 * h) / 100), labelText(deltaTime),
                                   float((2 * h) / 80), {0, 0, 0.5f, 1});
}

}  // namespace game
