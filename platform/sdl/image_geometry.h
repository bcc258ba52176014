// The quads that draw a UI image, in the image's local units: one for a
// plain or stretched sprite, up to nine for a sprite with borders (the
// corners keep their size, the edges stretch one way, the centre both), cut
// on the right by the fill amount and fitted to the sprite's shape when the
// image keeps its aspect. Pure geometry, so it is tested without a window.
#pragma once

#include <array>

#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"

namespace platform {

struct ImageQuad {
    float x0, y0, x1, y1;  // local units, y up
    // Texture pixels of the corners (x0, y1) and (x1, y0): v runs down the
    // texture as y runs up the screen.
    float u0, v0, u1, v1;
};

using ImageQuads = std::array<ImageQuad, 9>;

// Canvas units per sprite pixel: a sprite of 100 pixels per unit is drawn
// one canvas unit per pixel.
inline float canvasUnitsPerPixel(const Sprite& sprite) {
    return sprite.pixelsPerUnit > 0 ? 100.0f / sprite.pixelsPerUnit : 1.0f;
}

// Fills `out` and returns how many quads it holds. Without a valid sprite
// the texture coordinates are zero (the caller draws a plain rectangle).
int imageQuads(const Rect& rect, const Sprite* sprite, bool preserveAspect, float fillAmount,
               ImageQuads& out);

}  // namespace platform
