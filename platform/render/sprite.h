// Sprites and the process-wide texture registry.
//
// Textures are bitmaps painted by content code and registered once; they
// outlive scenes. A Sprite is a small value naming a region of a
// texture and how large it is in the world, so it can be copied freely (a
// dummy player takes the sprite of the dot it copies).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/render/bitmap.h"
#include "platform/render/picture_cache.h"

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

// Registers a bitmap as a texture; the whole bitmap becomes the returned
// sprite (pixelsPerUnit as given).
Sprite registerSprite(Bitmap bitmap, std::string name, float pixelsPerUnit = 100);
TextureId registerTexture(Bitmap bitmap, std::string name);
// The same for a picture painted only when its pixels are first asked for:
// a run that never draws it (headless, a design never shown) never paints
// it. `paint` must make a width x height bitmap, the same on every call.
using TexturePainter = std::function<Bitmap()>;
Sprite registerSprite(int width, int height, TexturePainter paint, std::string name,
                      float pixelsPerUnit = 100);
// The cache in which the renderer keeps pictures between runs, in the form
// it uploads them (std::nullopt, the default: none).
void usePictureCache(std::optional<PictureCache> cache);
// Where a picture may be kept: the cache, the picture's name there and its
// size. Only pictures painted later are kept, and only those whose name no
// other picture painted later shares; std::nullopt for the others, or when
// no cache is in use.
struct KeptPicture {
    const PictureCache* cache;
    const std::string* name;
    int width, height;
};
std::optional<KeptPicture> keptPicture(TextureId id);
// The texture's pixels, painted now if they were left for later; nullptr
// for an unknown id.
const Bitmap* textureBitmap(TextureId id);
const std::string& textureName(TextureId id);
size_t textureCount();

}  // namespace platform
