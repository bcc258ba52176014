// A sprite: a small value naming a region of a registered texture (see
// texture_registry.h) and how large it is in the world, so it can be copied
// freely (a dummy player takes the sprite of the dot it copies).
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/math.h"

namespace platform {

using TextureId = uint32_t;  // 0: none
constexpr TextureId kNoTexture = 0;

struct Sprite {
    TextureId texture = kNoTexture;
    // Region of the texture in pixels (x, y from the top-left; w, h).
    int x = 0, y = 0, w = 0, h = 0;
    // Pixels per world unit: a 100 px sprite at 100 is 1 unit wide at scale 1.
    float pixelsPerUnit = 100;
    // Pivot in the sprite, 0..1 from the lower-left.
    Vec2 pivot{0.5f, 0.5f};
    // Nine-slice borders in pixels (left, bottom, right, top) for UI images
    // drawn stretched; zero draws the whole sprite stretched.
    float borderL = 0, borderB = 0, borderR = 0, borderT = 0;
    std::string name;

    bool valid() const { return texture != kNoTexture && w > 0 && h > 0; }
    Vec2 worldSize() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }
    bool operator==(const Sprite& o) const {
        return texture == o.texture && x == o.x && y == o.y && w == o.w && h == o.h;
    }
};

}  // namespace platform
