/*
 * Keeps one process-wide table of textures, indexed by id, and builds the sprites that refer to
 * it. A picture enters either with its pixels or with a painter, which textureBitmap runs on the
 * first request. Registration also settles whether a painted picture's name can identify it in the
 * picture cache, and keptPicture reports the outcome. Entries are appended and not removed, so ids
 * stay good, but pointers and references into the table last only until a registration makes it
 * grow.
 */
#include "platform/render/sprite.h"

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/assert.h"
#include "platform/render/picture_cache.h"

namespace platform {
namespace {
struct Texture {
    Bitmap bitmap;
    std::string name;
    TexturePainter paint;  // set until the pixels are made
    int width = 0, height = 0;
    // Painted later, under a name no other picture painted later has: the
    // name can stand for the picture in the picture cache.
    bool nameIsItsOwn = false;
};
std::vector<Texture>& textures() {
    static std::vector<Texture> t(1);  // id 0 is "no texture"
    return t;
}
// The first picture painted later under each name.
std::unordered_map<std::string, TextureId>& paintedLaterByName() {
    static std::unordered_map<std::string, TextureId> names;
    return names;
}
std::optional<PictureCache>& pictureCache() {
    static std::optional<PictureCache> cache;
    return cache;
}
}  // namespace

void usePictureCache(std::optional<PictureCache> cache) {
    pictureCache() = std::move(cache);
}

std::optional<KeptPicture> keptPicture(TextureId id) {
    const auto& t = textures();
    if (!pictureCache() || id == 0 || id >= t.size() || !t[id].nameIsItsOwn) return std::nullopt;
    return KeptPicture{&*pictureCache(), &t[id].name, t[id].width, t[id].height};
}

TextureId registerTexture(Bitmap bitmap, std::string name) {
    // Read before the move below, which may leave the bitmap without its size.
    const int w = bitmap.width(), h = bitmap.height();
    textures().push_back({std::move(bitmap), std::move(name), nullptr, w, h});
    return static_cast<TextureId>(textures().size() - 1);
}

Sprite registerSprite(int width, int height, TexturePainter paint, std::string name,
                      float pixelsPerUnit) {
    Sprite s;
    s.w = width;
    s.h = height;
    s.pixelsPerUnit = pixelsPerUnit;
    s.name = name;
    // The index that the push_back below fills; nothing may be appended in between.
    const auto id = static_cast<TextureId>(textures().size());
    // Two pictures under one name share no cache file: neither is kept.
    auto [first, added] = paintedLaterByName().emplace(name, id);
    // If ids 1 and 2 are both painted as "dot", the second emplace fails and yields the entry for
    // 1, which loses its flag here; 2 starts without one because `added` is false.
    if (!added) textures()[first->second].nameIsItsOwn = false;
    textures().push_back({Bitmap(), std::move(name), std::move(paint), width, height, added});
    s.texture = id;
    return s;
}

Sprite registerSprite(Bitmap bitmap, std::string name, float pixelsPerUnit) {
    Sprite s;
    s.w = bitmap.width();
    s.h = bitmap.height();
    s.pixelsPerUnit = pixelsPerUnit;
    s.name = name;
    s.texture = registerTexture(std::move(bitmap), std::move(name));
    return s;
}

const Bitmap* textureBitmap(TextureId id) {
    auto& t = textures();
    if (id == 0 || id >= t.size()) return nullptr;
    // This reference is held while the painter runs, so a painter must not register textures:
    // growth would move the entry.
    Texture& texture = t[id];
    if (texture.paint) {
        texture.bitmap = texture.paint();
        // An empty painter marks the pixels as made, so later calls return the same bitmap without
        // painting again.
        texture.paint = nullptr;
        SPIN_ASSERT(
            texture.bitmap.width() == texture.width && texture.bitmap.height() == texture.height,
            "a texture painted later came out another size than it was registered with: register "
            "it with the size its painter makes");
    }
    return &texture.bitmap;
}

const std::string& textureName(TextureId id) {
    // Static, so that the reference returned for an unknown id outlives the call.
    static const std::string none;
    auto& t = textures();
    return id > 0 && id < t.size() ? t[id].name : none;
}

size_t textureCount() {
    return textures().size() - 1;
}

}  // namespace platform
