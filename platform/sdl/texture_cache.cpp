/*
 * Answers a texture id with its place on the GPU, uploading on the first request and serving later
 * ones from entries_. get() obtains the coloured pixels from uploadForm(), then either packs them
 * with their frame into the newest page or makes a texture just for them. Failed uploads are
 * recorded like successful ones, so they are not tried again until clear(). Placements are handed
 * out by value but point to textures owned here, so none may be used after clear().
 */
#include "platform/sdl/texture_cache.h"

#include <algorithm>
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
    // Without pixels the content is left for the caller to fill, as pack() does for a new page.
    if (pixels) SDL_UpdateTexture(t, nullptr, pixels, width * 4);
    return t;
}

TextureCache::TextureCache(SDL_Renderer* renderer, TextureRegistry& registry)
    : renderer_(renderer), registry_(registry) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        maxWidth_ = info.max_texture_width;
        maxHeight_ = info.max_texture_height;
        if (maxWidth_ > 0 && maxHeight_ > 0)
            pageSize_ = std::min({pageSize_, maxWidth_, maxHeight_});
    }
}

TextureCache::~TextureCache() {
    clear();
}

// Must run while the renderer exists, because SDL destroys a renderer's textures along with it.
// Entries go together with the textures, or get() would hand out destroyed ones.
void TextureCache::clear() {
    for (Page& p : pages_)
        SDL_DestroyTexture(p.texture);
    for (SDL_Texture* t : own_)
        SDL_DestroyTexture(t);
    pages_.clear();
    own_.clear();
    entries_.clear();
}

// Fills the newest page in shelves, left to right, each as tall as its tallest picture. On a 1024
// page, pieces 504 wide land at x 0 and 504; a third would end at 1512 and opens a shelf below.
// When the height runs out, a page is added and the second attempt uses it, so w and h must not
// exceed pageSize_. Earlier pages are not searched again.
bool TextureCache::pack(int w, int h, SDL_Texture*& texture, SDL_Point& at) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pages_.empty()) {
            Page& p = pages_.back();
            if (p.shelfX + w > pageSize_) {
                p.shelfY += p.shelfHeight;
                p.shelfX = p.shelfHeight = 0;
            }
            if (p.shelfY + h <= pageSize_) {
                at = {p.shelfX, p.shelfY};
                p.shelfX += w;
                p.shelfHeight = std::max(p.shelfHeight, h);
                texture = p.texture;
                return true;
            }
        }
        SDL_Texture* page = createRgbaTexture(renderer_, pageSize_ + kRowPadding, pageSize_, nullptr);
        if (!page) return false;
        pages_.push_back({page});
    }
    return false;
}

// The picture with its edge pixels repeated kFrame deep all round, row by
// row: a pixel-by-pixel copy with clamped coordinates cost more than the
// upload itself, twice as much again in a browser.
void TextureCache::framePicture(const Bitmap& picture, std::vector<Rgba8>& out) {
    const int w = picture.width(), h = picture.height();
    const int fw = w + 2 * kFrame, fh = h + 2 * kFrame;
    out.resize(static_cast<size_t>(fw) * fh);
    for (int y = 0; y < fh; ++y) {
        // Clamping repeats the first and last rows: for a picture 10 high, output rows 0 to 2 read
        // row 0 and rows 11 to 13 read row 9.
        const Rgba8* from = picture.data() + static_cast<size_t>(std::clamp(y - kFrame, 0, h - 1)) * w;
        Rgba8* row = out.data() + static_cast<size_t>(y) * fw;
        std::fill(row, row + kFrame, from[0]);
        std::copy(from, from + w, row + kFrame);
        std::fill(row + kFrame + w, row + fw, from[w - 1]);
    }
}

Bitmap TextureCache::uploadForm(TextureId id) {
    const std::optional<TextureRegistry::KeptPicture> kept = registry_.keptPicture(id);
    if (kept)
        if (std::optional<Bitmap> read = kept->cache->load(*kept->name, kept->width, kept->height))
            return std::move(*read);
    // Asked for only when no kept form could be loaded, which spares painting the picture.
    const Bitmap* source = registry_.bitmap(id);
    if (!source || source->empty()) return {};
    // Colouring works on a copy, so the registry's picture stays as it was painted.
    Bitmap bled = *source;
    bleedIntoTransparent(bled);
    if (kept) kept->cache->store(*kept->name, bled);
    return bled;
}

TexturePlacement TextureCache::get(TextureId id) {
    if (id < entries_.size() && entries_[id].done) return entries_[id].placement;
    Bitmap bled = uploadForm(id);
    // Not recorded as done, so an id that has no picture yet is looked up again at the next call.
    if (bled.empty()) return {};
    if (entries_.size() <= id) entries_.resize(id + 1);
    Entry& e = entries_[id];
    // Set before anything can fail, so a picture that is refused logs its error once rather than
    // at each draw.
    e.done = true;
    const int w = bled.width(), h = bled.height();
    if ((maxWidth_ > 0 && w > maxWidth_) || (maxHeight_ > 0 && h > maxHeight_)) {
        log::systemError("texture \"" + registry_.name(id) +
                         "\" is larger than the renderer allows (" + std::to_string(maxWidth_) +
                         " x " + std::to_string(maxHeight_) + "); it is not drawn");
        return {};
    }
    // Bleeding leaves alpha as painted.
    e.placement.opaque = std::all_of(bled.data(), bled.data() + size_t(w) * h,
                                     [](const Rgba8& px) { return px.a == 255; });

    TexturePlacement& p = e.placement;
    const int fw = w + 2 * kFrame, fh = h + 2 * kFrame;
    SDL_Point at{};
    // pack() comes last because it claims space on a page; the size tests before it also keep its
    // precondition.
    if (w <= kLargestPacked && h <= kLargestPacked && fw <= pageSize_ && fh <= pageSize_ &&
        pack(fw, fh, p.texture, at)) {
        framePicture(bled, staging_);
        const SDL_Rect rect{at.x, at.y, fw, fh};
        SDL_UpdateTexture(p.texture, &rect, staging_.data(), fw * 4);
        // Points past the frame to the picture itself: packed at (504, 0), it starts at (506, 2).
        // The padding columns count in invW, since texture coordinates span the whole texture:
        // 1/1040 across and 1/1024 down for a full-size page.
        p.x = at.x + kFrame, p.y = at.y + kFrame;
        p.invW = 1.0f / (pageSize_ + kRowPadding);
        p.invH = 1.0f / pageSize_;
    } else {
        // Also the way out when no page could be created. No frame is added, so the picture starts
        // at (0, 0).
        p.texture = createRgbaTexture(renderer_, w, h, bled.data());
        if (p.texture) own_.push_back(p.texture);
        p.x = p.y = 0;
        p.invW = 1.0f / w, p.invH = 1.0f / h;
    }
    if (!p.texture) {
        log::systemError("could not upload texture \"" + registry_.name(id) +
                         "\": " + SDL_GetError());
        // Clears the opaque flag and the scale too, leaving the same empty placement an unknown id
        // gets.
        p = {};
    }
    return p;
}

}  // namespace platform
