#include "platform/sdl/texture_cache.h"

#include <string>

#include "platform/core/log.h"
#include "platform/sdl/alpha_bleed.h"

namespace platform {

SDL_Texture* createRgbaTexture(SDL_Renderer* renderer, int width, int height, const void* pixels,
                               int access) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, access, width, height);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (pixels) SDL_UpdateTexture(t, nullptr, pixels, width * 4);
    return t;
}

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        maxWidth_ = info.max_texture_width;
        maxHeight_ = info.max_texture_height;
    }
}

TextureCache::~TextureCache() {
    clear();
}

void TextureCache::clear() {
    for (Entry& e : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

SDL_Texture* TextureCache::get(TextureId id) {
    if (id < entries_.size() && (entries_[id].texture || entries_[id].failed))
        return entries_[id].texture;
    const Bitmap* source = textureBitmap(id);
    if (!source || source->empty()) return nullptr;
    if (entries_.size() <= id) entries_.resize(id + 1);
    Entry& e = entries_[id];
    if ((maxWidth_ > 0 && source->width() > maxWidth_) ||
        (maxHeight_ > 0 && source->height() > maxHeight_)) {
        e.failed = true;
        log::systemError("texture \"" + textureName(id) +
                         "\" is larger than the renderer allows (" + std::to_string(maxWidth_) +
                         " x " + std::to_string(maxHeight_) + "); it is not drawn");
        return nullptr;
    }
    Bitmap bled = *source;
    bleedIntoTransparent(bled);
    e.texture = createRgbaTexture(renderer_, bled.width(), bled.height(), bled.data());
    if (!e.texture) {
        e.failed = true;
        log::systemError("could not upload texture \"" + textureName(id) + "\": " + SDL_GetError());
        return nullptr;
    }
    e.size = {bled.width(), bled.height()};
    return e.texture;
}

}  // namespace platform
