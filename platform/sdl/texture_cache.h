// The GPU copies of the registered textures.
//
// Small textures are packed together into a few large pages, so that
// sprites of different pictures (six colours of food dots, thirty spinner
// designs) still draw in one batch: a run is broken by a change of page,
// not of picture. Each packed picture gets a 2-pixel frame that repeats its
// edge pixels, so filtering at its border reads its own colours, as it
// would from a texture of its own. Large pictures get a texture each.
//
// A picture is uploaded from the world's texture registry the first time
// something draws it, with its transparent pixels coloured (see
// alpha_bleed.h), and kept until the renderer goes. With a picture cache in
// use (TextureRegistry::usePictureCache), a picture
// painted later is uploaded from the form kept there by an earlier run,
// coloured already, and neither painted nor coloured again; one not kept
// yet is kept once coloured.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/render/texture_registry.h"

namespace platform {

// Where a registered texture lives on the GPU.
struct TexturePlacement {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0;          // its top-left pixel in that texture
    float invW = 0, invH = 0;  // 1 / that texture's size
    bool opaque = false;       // every pixel of the picture has full alpha
    // Texture coordinates of a pixel position of the registered picture.
    SDL_FPoint uv(float px, float py) const { return {(x + px) * invW, (y + py) * invH}; }
};

class TextureCache {
  public:
    static constexpr int kPageSize = 1024;
    static constexpr int kLargestPacked = 512;  // larger pictures get a texture each
    static constexpr int kFrame = 2;
    // Columns a page has beyond what it packs. A software renderer keeps
    // a texture's rows one after another, and rows 4 KB apart fall into the
    // same few cache sets: sampling down a sprite's region then misses the
    // cache on nearly every row. A page a cache line wider spreads them.
    static constexpr int kRowPadding = 16;

    // Reads its pictures from `registry`, which must outlive it.
    TextureCache(SDL_Renderer* renderer, TextureRegistry& registry);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Uploaded on first use; no texture for an unknown id or a picture the
    // renderer cannot hold (said once on the system log).
    TexturePlacement get(TextureId id);
    // Forgets every upload (the renderer lost its textures).
    void clear();
    // The form of a picture that is packed: kFrame more pixels on each
    // side, repeating its edge pixels. A picture that is not empty.
    static void framePicture(const Bitmap& picture, std::vector<Rgba8>& out);

  private:
    struct Entry {
        TexturePlacement placement;
        bool done = false;  // uploaded, or failed for good
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    bool pack(int w, int h, SDL_Texture*& texture, SDL_Point& at);
    // The picture as it is uploaded; empty for an unknown id.
    Bitmap uploadForm(TextureId id);

    SDL_Renderer* renderer_;
    TextureRegistry& registry_;
    std::vector<Entry> entries_;
    std::vector<Page> pages_;
    std::vector<SDL_Texture*> own_;  // textures of the large pictures
    std::vector<Rgba8> staging_;
    int pageSize_ = kPageSize;
    int maxWidth_ = 0, maxHeight_ = 0;
};

// A texture of straight-alpha RGBA pixels, linear filtering, alpha blending.
SDL_Texture* createRgbaTexture(SDL_Renderer* renderer, int width, int height, const void* pixels,
                               int access = SDL_TEXTUREACCESS_STATIC);

}  // namespace platform
