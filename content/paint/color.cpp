/*
 * Converts hue, saturation and value to RGB by choosing one of six 60-degree sectors.
 */
#include "content/paint/color.h"

#include <cmath>

namespace content {

Color hsv(float hueDegrees, float saturation, float value, float alpha) {
    float h = std::fmod(hueDegrees, 360.0f);
    // fmod keeps the sign, so -30 arrives here negative and becomes 330.
    if (h < 0) h += 360;
    float c = value * saturation;
    float x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1));
    float m = value - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h / 60.0f)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        // Also takes sector 6, when a tiny negative hue rounds to 360; x is then 0, as for hue 0.
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, alpha};
}

}  // namespace content
