// The pictures a world draws, and where a window keeps what it painted.
//
// Content and scene code register each bitmap once and draw it by the
// returned id; the window's texture cache reads the pixels back when it
// first uploads one. The registry is a world service, so ids belong to the
// world that handed them out: two worlds (two tests, a benchmark beside a
// game) never see each other's pictures, and what a world painted goes
// with it. The picture cache in use is the registry's too, set by whoever
// opened the window for that world.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/service.h"
#include "platform/render/bitmap.h"
#include "platform/render/picture_cache.h"
#include "platform/render/sprite.h"

namespace platform {

class World;

// Makes a picture left to be painted when its pixels are first asked for:
// it must make the size it was registered with, the same on every call.
using TexturePainter = std::function<Bitmap()>;

class TextureRegistry : public Service {
  public:
    TextureRegistry();

    // Registers a bitmap as a texture; the whole bitmap becomes the returned
    // sprite (pixelsPerUnit as given).
    Sprite registerSprite(Bitmap bitmap, std::string name, float pixelsPerUnit = 100);
    TextureId registerTexture(Bitmap bitmap, std::string name);
    // The same for a picture painted only when its pixels are first asked
    // for: a run that never draws it (headless, a design never shown) never
    // paints it.
    Sprite registerSprite(int width, int height, TexturePainter paint, std::string name,
                          float pixelsPerUnit = 100);

    // The cache in which the window keeps pictures between runs, in the
    // form it uploads them (std::nullopt, the default: none).
    void usePictureCache(std::optional<PictureCache> cache);
    // Where a picture may be kept: the cache, the picture's name there and
    // its size. Only pictures painted later are kept, and only those whose
    // name no other picture painted later shares; std::nullopt for the
    // others, or when no cache is in use.
    struct KeptPicture {
        const PictureCache* cache;
        const std::string* name;
        int width, height;
    };
    std::optional<KeptPicture> keptPicture(TextureId id) const;

    // The texture's pixels, painted now if they were left for later;
    // nullptr for an unknown id.
    const Bitmap* bitmap(TextureId id);
    // Empty for an unknown id.
    std::string name(TextureId id) const;
    size_t count() const { return textures_.size() - 1; }

  private:
    struct Texture {
        Bitmap bitmap;
        std::string name;
        TexturePainter paint;  // set until the pixels are made
        int width = 0, height = 0;
        // Painted later, under a name no other picture painted later has:
        // the name can stand for the picture in the picture cache.
        bool nameIsItsOwn = false;
    };
    bool known(TextureId id) const { return id != kNoTexture && id < textures_.size(); }

    std::vector<Texture> textures_;  // [0] stands for kNoTexture
    // The first picture painted later under each name.
    std::unordered_map<std::string, TextureId> paintedLaterByName_;
    std::optional<PictureCache> pictureCache_;
};

// The world's registry, made on first use.
TextureRegistry& texturesOf(World& world);

}  // namespace platform
