// What every drawing pass of a frame shares: the renderer's size, the
// batch they all draw into, and the textures and text they draw with.
#pragma once

#include <SDL.h>

#include "platform/sdl/geometry_batch.h"
#include "platform/sdl/glyph_atlas.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/texture_cache.h"

namespace platform {

struct DrawContext {
    GeometryBatch& batch;
    TextureCache& textures;
    GlyphAtlas& atlas;
    TextRenderer& text;
    float width = 0, height = 0;  // renderer pixels
};

}  // namespace platform
