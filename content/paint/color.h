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
Color shade(Color c, float amount);
Color mix(Color a, Color b, float t);

}  // namespace content
