/*
 * Turns a code point into a white patch of one shared texture, with coverage in alpha, plus the
 * numbers needed to place it beside the pen. A lookup in glyph() either hits the map or goes
 * through rasterize(), which renders with SDL_ttf, finds room with place() and uploads the pixels.
 * When there is no room the atlas grows or empties, and both drop the stored glyphs, so the glyph
 * map, the shelf position and the texture have to change together. Open fonts and kerning values
 * do not depend on the texture and survive such a reset.
 */
#include "platform/sdl/glyph_atlas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/sdl/utf8.h"

namespace platform {
namespace {

// Pixel sizes glyphs are rasterized at. Close steps keep the shrink small
// (at most about 15%), few steps keep the atlas small.
constexpr int kBuckets[] = {8,  10, 12, 14, 16, 18, 20, 22, 24,  28,  32,  36,
                            40, 44, 48, 56, 64, 72, 80, 96, 112, 128, 160, 192};
constexpr int kBucketCount = static_cast<int>(sizeof(kBuckets) / sizeof(kBuckets[0]));

// The white spot for plain rectangles, in the corner that packing skips.
constexpr int kWhiteSize = 4;
constexpr int kReserved = kWhiteSize + 2;

// Face, bucket and outline sit above the 32 bits of the code point: face 1, bucket 4, outline 2
// and 'A' give 0x0104000200000041.
uint64_t glyphKey(FontFace face, int bucket, int outline, uint32_t cp) {
    return (uint64_t(face) << 56) | (uint64_t(bucket) << 48) | (uint64_t(outline & 0xFF) << 32) |
           cp;
}

// Code points have 21 bits; two of them, the bucket and the face fit.
uint64_t kerningKey(FontFace face, int bucket, uint32_t previous, uint32_t cp) {
    return (uint64_t(face) << 58) | (uint64_t(bucket) << 52) | (uint64_t(previous & 0x3FFFFF) << 22) |
           (cp & 0x3FFFFF);
}
constexpr size_t kMaxKerningPairs = 16384;

// The bounding box of the visible pixels of an RGBA32 surface; false when
// nothing is visible.
bool inkBounds(const SDL_Surface* s, SDL_Rect& out) {
    // The box starts inside out, so the first visible pixel sets all four sides, and an x1 still
    // at -1 means there was none.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    const auto* px = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (px[y * s->pitch + x * 4 + 3]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return false;
    out = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return true;
}

}  // namespace

// Rounds up: 17 pixels gives index 5, the 18 pixel bucket. Sizes above 192 get the last bucket and
// have to be enlarged when drawn.
int GlyphAtlas::bucketIndex(float pixels) {
    for (int i = 0; i < kBucketCount; ++i)
        if (kBuckets[i] >= pixels) return i;
    return kBucketCount - 1;
}

int GlyphAtlas::bucketPixels(int index) {
    return kBuckets[std::clamp(index, 0, kBucketCount - 1)];
}

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, const std::array<std::string, kFaces>& fontFiles)
    : renderer_(renderer) {
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) log::systemError(std::string("text is not drawn: ") + TTF_GetError());
    for (int i = 0; i < kFaces; ++i) {
        const std::string& path = fontFiles[i];
        if (path.empty()) continue;
        files_[i] = MappedFile(path);
        if (files_[i].empty())
            log::systemError("font file " + path +
                             " cannot be read; its text is drawn in another face");
    }
    bool any = false;
    for (auto& f : files_)
        any = any || !f.empty();
    if (!any) log::systemOnce("no-font", "no font file was found: text is not drawn");

    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0) {
        // A renderer limited to 512 pixels brings both sizes to 512, and a full atlas is then
        // emptied without ever growing.
        largest_ = std::min({largest_, info.max_texture_width, info.max_texture_height});
        size_ = std::min(size_, largest_);
    }
    createTexture();
}

// Fonts are closed before TTF_Quit, and while files_ still holds the bytes they read from, since
// members are destroyed after this body.
GlyphAtlas::~GlyphAtlas() {
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    if (texture_) SDL_DestroyTexture(texture_);
    if (ttfStarted_) TTF_Quit();
}

void GlyphAtlas::createTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size_,
                                 size_);
    if (!texture_) {
        log::systemError(std::string("no texture for text: ") + SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    std::vector<uint8_t> white(kWhiteSize * kWhiteSize * 4, 255);
    SDL_Rect spot{0, 0, kWhiteSize, kWhiteSize};
    SDL_UpdateTexture(texture_, &spot, white.data(), kWhiteSize * 4);
    // The middle of the spot, away from its edges so that filtering stays within white. It depends
    // on the size: 2 / 1024 at first, 2 / 2048 once grown.
    whiteUv_ = {kWhiteSize * 0.5f / size_, kWhiteSize * 0.5f / size_};
    glyphs_.clear();
    // The first row starts right of the white spot and counts as at least 6 pixels high, so the
    // second row, which starts at x = 0, passes below it.
    shelfX_ = kReserved, shelfY_ = 0, shelfHeight_ = kReserved;
}

// Does not call beforeReset, unlike grow() and empty(): the old glyphs are already gone, so
// nothing could be drawn from them.
void GlyphAtlas::reload() {
    createTexture();
}

bool GlyphAtlas::canDrawText() const {
    if (!ttfStarted_ || !texture_) return false;
    for (auto& f : files_)
        if (!f.empty()) return true;
    return false;
}

TTF_Font* GlyphAtlas::font(FontFace face, int bucket, int outlinePixels) {
    int index = static_cast<int>(face);
    // A face without a file borrows the first one that has a file.
    if (files_[index].empty()) {
        index = -1;
        for (int i = 0; i < kFaces && index < 0; ++i)
            if (!files_[i].empty()) index = i;
        if (index < 0 || !ttfStarted_) return nullptr;
    }
    // Built from the index after borrowing, so a face without a file shares the open fonts of the
    // face it borrows from. The outline is part of the key because SDL_ttf sets it on the whole
    // font.
    const uint32_t key =
        (uint32_t(index) << 16) | (uint32_t(bucket) << 8) | uint32_t(outlinePixels);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const MappedFile& file = files_[index];
    // The font reads straight from these bytes without a copy, so files_ must not change while
    // fonts_ has entries.
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, bucketPixels(bucket)) : nullptr;
    if (!f) {
        log::systemOnce("font-open-" + std::to_string(index),
                        std::string("a font file could not be opened: ") + TTF_GetError());
    } else if (outlinePixels > 0) {
        TTF_SetFontOutline(f, outlinePixels);
    }
    // A failed open is stored as null too, so later calls do not try the file again.
    fonts_[key] = f;
    return f;
}

FaceMetrics GlyphAtlas::metrics(FontFace face, int bucket) {
    TTF_Font* f = font(face, bucket, 0);
    if (!f) return {};
    return {float(TTF_FontAscent(f)), float(TTF_FontHeight(f)), float(TTF_FontLineSkip(f))};
}

float GlyphAtlas::kerning(FontFace face, int bucket, uint32_t previous, uint32_t codepoint) {
    // Zero stands for no previous character, as at the start of a line.
    if (previous == 0) return 0;
    const uint64_t key = kerningKey(face, bucket, previous, codepoint);
    if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
    // Text typed by the player can pair any letters: the table is emptied
    // rather than let grow without end.
    if (kerning_.size() >= kMaxKerningPairs) kerning_.clear();
    TTF_Font* f = font(face, bucket, 0);
    const float k = f ? float(TTF_GetFontKerningSizeGlyphs32(f, previous, codepoint)) : 0.0f;
    kerning_.emplace(key, k);
    return k;
}

// The reference points into glyphs_ and dies when the atlas is reset, which a later call for
// another glyph can cause; copy the result before asking for the next one.
const Glyph& GlyphAtlas::glyph(FontFace face, int bucket, int outlinePixels, uint32_t codepoint) {
    const uint64_t key = glyphKey(face, bucket, outlinePixels, codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    return rasterize(key, face, bucket, outlinePixels, codepoint);
}

// Gives the corner inside the clear ring: in an empty atlas a 10 x 12 glyph takes 12 x 14 at (6,
// 0) and gets (7, 1). On false the position may already have moved to a new row; the caller then
// resets the atlas.
bool GlyphAtlas::place(int w, int h, SDL_Point& at) {
    const int pw = w + 2, ph = h + 2;  // a clear ring keeps filtering from reaching a neighbour
    if (pw > size_ || ph > size_) return false;
    if (shelfX_ + pw > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0, shelfHeight_ = 0;
    }
    if (shelfY_ + ph > size_) return false;
    at = {shelfX_ + 1, shelfY_ + 1};
    shelfX_ += pw;
    shelfHeight_ = std::max(shelfHeight_, ph);
    return true;
}

void GlyphAtlas::empty() {
    // Runs first, because the gathered quads refer to places that new glyphs will soon overwrite.
    if (beforeReset) beforeReset();
    glyphs_.clear();
    shelfX_ = kReserved, shelfY_ = 0, shelfHeight_ = kReserved;
}

void GlyphAtlas::grow() {
    if (beforeReset) beforeReset();
    size_ = std::min(size_ * 2, largest_);
    createTexture();
}

const Glyph& GlyphAtlas::rasterize(uint64_t key, FontFace face, int bucket, int outlinePixels,
                                   uint32_t cp) {
    Glyph g;
    TTF_Font* fill = font(face, bucket, 0);
    TTF_Font* f = outlinePixels > 0 ? font(face, bucket, outlinePixels) : fill;
    if (!fill || !f || !texture_) return glyphs_[key] = g;

    uint32_t shown = cp;
    // Tested on the fill font even for a stroke, so both show the same character. The result is
    // stored under the code point asked for, not the substitute.
    if (!TTF_GlyphIsProvided32(fill, shown)) shown = kReplacementCodepoint;
    if (!TTF_GlyphIsProvided32(fill, shown)) shown = '?';
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(fill, shown, &minx, &maxx, &miny, &maxy, &advance);
    g.advance = float(advance);

    // The stroke is centred on the fill's outline, so it is placed by
    // centring its ink on the fill's ink; SDL_ttf's own metrics of stroked
    // glyphs are offset differently between versions.
    Glyph fillGlyph;
    if (outlinePixels > 0) fillGlyph = glyph(face, bucket, 0, cp);

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, shown, SDL_Color{255, 255, 255, 255});
    SDL_Surface* s =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    SDL_Rect ink;
    if (s && inkBounds(s, ink)) {
        SDL_Point at;
        if (!place(ink.w, ink.h, at)) {
            if (size_ < largest_)
                grow();
            else
                empty();
            // The reset dropped the fill as well, so it is put back before the stroke. With
            // outline 0 this call goes no deeper.
            if (outlinePixels > 0) fillGlyph = glyph(face, bucket, 0, cp);
            // A glyph that does not fit even now is stored with its advance but no ink.
            if (!place(ink.w, ink.h, at)) at = {-1, -1};
        }
        if (at.x >= 0) {
            const int pw = ink.w + 2, ph = ink.h + 2;
            // The ring is uploaded as zeros along with the glyph, since empty() leaves old pixels
            // in the texture.
            staging_.assign(static_cast<size_t>(pw) * ph * 4, 0);
            const auto* src = static_cast<const uint8_t*>(s->pixels);
            for (int y = 0; y < ink.h; ++y)
                for (int x = 0; x < ink.w; ++x) {
                    uint8_t* d = &staging_[(static_cast<size_t>(y + 1) * pw + (x + 1)) * 4];
                    d[0] = d[1] = d[2] = 255;
                    d[3] = src[(ink.y + y) * s->pitch + (ink.x + x) * 4 + 3];
                }
            SDL_Rect padded{at.x - 1, at.y - 1, pw, ph};
            SDL_UpdateTexture(texture_, &padded, staging_.data(), pw * 4);
            g.ink = true;
            g.rect = {at.x, at.y, ink.w, ink.h};
            if (outlinePixels > 0) {
                // A fill 10 wide at offset 1 with a stroke 14 wide gives 1 + (10 - 14) * 0.5 = -1:
                // two pixels stick out on each side.
                g.offsetX = fillGlyph.offsetX + (fillGlyph.rect.w - ink.w) * 0.5f;
                g.offsetY = fillGlyph.offsetY + (fillGlyph.rect.h - ink.h) * 0.5f;
            } else {
                const int penX = std::max(0, -minx);  // where SDL_ttf put the pen in the surface
                // With minx -2 the pen is at 2, so ink at column 0 gets offset -2; with minx 3 the
                // pen is at 0 and ink at column 3 gets 3.
                g.offsetX = float(ink.x - penX);
                // The baseline lies one ascent below the surface's top: ascent 15 and ink from row
                // 4 give -11, above the baseline.
                g.offsetY = float(ink.y - TTF_FontAscent(fill));
            }
        }
    }
    if (s) SDL_FreeSurface(s);
    return glyphs_[key] = g;
}

}  // namespace platform
