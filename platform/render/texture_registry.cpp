/*
 * Holds one world's textures in a vector whose index is the TextureId, so an id means nothing in
 * another registry. Registering appends an entry, with pixels or with a painter and a promised
 * size; bitmap() turns the latter into the former on first use. keptPicture() offers the picture
 * cache just those painted entries whose name stayed unique. The pointers it and bitmap() hand out
 * are good until a registration makes the vector grow.
 */
#include "platform/render/texture_registry.h"

#include "platform/core/assert.h"
#include "platform/core/world.h"

namespace platform {

// Starts with one blank entry, so the first registered texture gets id 1 and kNoTexture never
// names a picture.
TextureRegistry::TextureRegistry() : textures_(1) {}

TextureRegistry& texturesOf(World& world) {
    return world.findOrAddService<TextureRegistry>();
}

void TextureRegistry::usePictureCache(std::optional<PictureCache> cache) {
    pictureCache_ = std::move(cache);
}

std::optional<TextureRegistry::KeptPicture> TextureRegistry::keptPicture(TextureId id) const {
    if (!pictureCache_ || !known(id) || !textures_[id].nameIsItsOwn) return std::nullopt;
    const Texture& t = textures_[id];
    return KeptPicture{&*pictureCache_, &t.name, t.width, t.height};
}

TextureId TextureRegistry::registerTexture(Bitmap bitmap, std::string name) {
    const int w = bitmap.width(), h = bitmap.height();
    textures_.push_back({std::move(bitmap), std::move(name), nullptr, w, h});
    return static_cast<TextureId>(textures_.size() - 1);
}

Sprite TextureRegistry::registerSprite(int width, int height, TexturePainter paint,
                                       std::string name, float pixelsPerUnit) {
    Sprite s;
    s.w = width;
    s.h = height;
    s.pixelsPerUnit = pixelsPerUnit;
    s.name = name;
    const auto id = static_cast<TextureId>(textures_.size());
    // Two pictures under one name share no cache file: neither is kept.
    auto [first, added] = paintedLaterByName_.emplace(name, id);
    // The map keeps the first id for a name, so a third or fourth duplicate clears the same flag
    // again without effect.
    if (!added) textures_[first->second].nameIsItsOwn = false;
    textures_.push_back({Bitmap(), std::move(name), std::move(paint), width, height, added});
    // The sprite is complete before anything is painted, since its region comes from the promised
    // size; the assertion in bitmap() checks that promise.
    s.texture = id;
    return s;
}

Sprite TextureRegistry::registerSprite(Bitmap bitmap, std::string name, float pixelsPerUnit) {
    Sprite s;
    s.w = bitmap.width();
    s.h = bitmap.height();
    s.pixelsPerUnit = pixelsPerUnit;
    s.name = name;
    s.texture = registerTexture(std::move(bitmap), std::move(name));
    return s;
}

const Bitmap* TextureRegistry::bitmap(TextureId id) {
    if (!known(id)) return nullptr;
    Texture& texture = textures_[id];
    if (texture.paint) {
        texture.bitmap = texture.paint();
        texture.paint = nullptr;
        SPIN_ASSERT(
            texture.bitmap.width() == texture.width && texture.bitmap.height() == texture.height,
            "a texture painted later came out another size than it was registered with: register "
            "it with the size its painter makes");
    }
    return &texture.bitmap;
}

// Returns a copy, which stays good when the vector grows.
std::string TextureRegistry::name(TextureId id) const {
    return known(id) ? textures_[id].name : std::string();
}

}  // namespace platform
