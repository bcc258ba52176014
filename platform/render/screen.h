// The drawable size of the screen in pixels, kept up to date by the
// backend (the headless one keeps a fixed 1920 x 1080).
#pragma once

#include "platform/core/math.h"
#include "platform/core/service.h"

namespace platform {

class World;

class Screen : public Service {
  public:
    int width = 1920;
    int height = 1080;
    // Physical pixels per logical point (2 on a high-density display).
    float pixelRatio = 1;

    Vec2 size() const { return {float(width), float(height)}; }
};

// The world's screen, made on first use with the headless size.
Screen& screenOf(World& world);

}  // namespace platform
