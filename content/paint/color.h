// Colour helpers for the artwork: hue-based palettes, tints and shades.
// Colours here are the display's own 0..1 values, as the bitmaps store them.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace content {

using platform::Color;

// Hue in degrees (any value, wrapped), saturation and value in 0..1.
Color hsv(float hueDegrees, float saturation, float value, float alpha = 1);
constexpr Color hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}
// Towards white (amount > 0) or black (amount < 0), keeping alpha.
inline Color shade(Color c, float amount) {
    float t = amount < 0 ? -amount : amount;
    t = t > 1 ? 1 : t;
    float to = amount >= 0 ? 1.0f : 0.0f;
    return {c.r + (to - c.r) * t, c.g + (to - c.g) * t, c.b + (to - c.b) * t, c.a};
}
inline Color mix(Color a, Color b, float t) {
    return platform::lerp(a, b, platform::clamp01(t));
}

}  // namespace content
