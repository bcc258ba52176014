// The GPU copies of the registered textures. A texture is uploaded the
// first time something draws it, with its transparent pixels coloured (see
// alpha_bleed.h) and linear filtering, and kept until the renderer goes.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/render/sprite.h"

namespace platform {

class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture, uploaded on first use; nullptr for an unknown id or one
    // the renderer cannot hold (said once on the system log).
    SDL_Texture* get(TextureId id);
    // Pixel size of a texture that get() returned.
    SDL_Point size(TextureId id) const {
        return id < entries_.size() ? entries_[id].size : SDL_Point{};
    }
    // Forgets every upload (the renderer lost its textures).
    void clear();

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Point size{};
        bool failed = false;
    };
    SDL_Renderer* renderer_;
    std::vector<Entry> entries_;
    int maxWidth_ = 0, maxHeight_ = 0;
};

// A texture of straight-alpha RGBA pixels, linear filtering, alpha blending.
SDL_Texture* createRgbaTexture(SDL_Renderer* renderer, int width, int height, const void* pixels,
                               int access = SDL_TEXTUREACCESS_STATIC);

}  // namespace platform
