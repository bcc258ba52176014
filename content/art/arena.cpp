#include "content/art/arena.h"

#include <algorithm>
#include <cmath>

#include "content/paint/color.h"

namespace content {

namespace {

constexpr std::array<Color, kArenaColorCount> kColors = {
    hex(0x1B2B5E), hex(0x0F4C5C), hex(0x3A1F5D), hex(0x14513A),
    hex(0x5A1E3A), hex(0x2A2F78), hex(0x4A2A12), hex(0x0E3F66),
};

}  // namespace

const std::array<Color, kArenaColorCount>& arenaBackgroundColors() {
    return kColors;
}

platform::Bitmap paintGridTile(int sizePx) {
    platform::Bitmap bmp(sizePx, sizePx);
    const float line = std::max(1.0f, sizePx / 40.0f);  // half the line's width
    for (int y = 0; y < sizePx; ++y)
        for (int x = 0; x < sizePx; ++x) {
            // Distance to the nearest grid line, which sits on the tile's
            // edges so that neighbouring tiles continue it.
            auto edge = [&](int v) {
                float c = v + 0.5f;
                return std::min(c, sizePx - c);
            };
            float d = std::min(edge(x), edge(y));
            float coverage = std::clamp(line - d + 0.5f, 0.0f, 1.0f);
            if (coverage > 0)
                bmp.at(x, y) = platform::Rgba8::from(Color{1, 1, 1, 0.08f * coverage});
        }
    return bmp;
}

}  // namespace content
