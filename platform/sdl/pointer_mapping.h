// Where a mouse or touch position lands on the screen: in screen pixels
// from the lower-left corner, as the event system and the camera count.
// The window's size in points and its drawable size in pixels differ on
// high-density displays, so mouse positions are scaled; touch positions
// come as fractions of the window.
#pragma once

#include "platform/core/math.h"

namespace platform {

struct PointerMapping {
    Vec2 windowSize{1, 1};    // points
    Vec2 drawableSize{1, 1};  // pixels

    Vec2 fromWindow(float x, float y) const {
        const float sx = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1;
        const float sy = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1;
        return {x * sx, drawableSize.y - y * sy};
    }
    Vec2 fromTouch(float nx, float ny) const {
        return {nx * drawableSize.x, (1 - ny) * drawableSize.y};
    }
};

}  // namespace platform
