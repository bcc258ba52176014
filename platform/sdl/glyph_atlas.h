// Rasterized glyphs in one texture, so that text costs quads in the same
// batch as everything else and changing numbers cost no new textures.
//
// Glyphs are rasterized by SDL_ttf at a few fixed sizes ("buckets") and
// drawn scaled to the size asked for; a text size between two buckets uses
// the larger, so scaling only ever shrinks slightly. Outlined text uses a
// second glyph per character, rasterized with SDL_ttf's stroke. When the
// texture fills up it is emptied and refilled with what is drawn next.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/font.h"
#include "platform/sdl/mapped_file.h"

namespace platform {

struct Glyph {
    float advance = 0;  // bucket pixels
    bool ink = false;   // false for spaces and marks that draw nothing
    // Where the glyph sits in the atlas, and the offset of its top-left
    // corner from the pen on the baseline (bucket pixels, y down).
    SDL_Rect rect{};
    float offsetX = 0, offsetY = 0;
};

struct FaceMetrics {
    float ascent = 0, height = 0, lineSkip = 0;  // bucket pixels
};

class GlyphAtlas {
  public:
    static constexpr int kFaces = 3;
    // Files of the faces Body, BodyBold and Display; an empty or unreadable
    // path leaves that face without text.
    GlyphAtlas(SDL_Renderer* renderer, const std::array<std::string, kFaces>& fontFiles);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // False when no face has a file: nothing draws text.
    bool canDrawText() const;
    // The bucket that text of `pixels` is rasterized at: its index and size.
    static int bucketIndex(float pixels);
    static int bucketPixels(int index);

    // The glyph of a code point; outlinePixels > 0 gives its stroke. A code
    // point the face lacks draws as the replacement mark (or "?").
    const Glyph& glyph(FontFace face, int bucket, int outlinePixels, uint32_t codepoint);
    float kerning(FontFace face, int bucket, uint32_t previous, uint32_t codepoint);
    FaceMetrics metrics(FontFace face, int bucket);

    SDL_Texture* texture() const { return texture_; }
    int textureSize() const { return size_; }
    // Texture coordinates of an always-white spot, for plain rectangles.
    SDL_FPoint whiteUv() const { return whiteUv_; }
    // Called before the atlas is emptied, so that quads already gathered
    // are drawn while their glyphs are still in place.
    std::function<void()> beforeReset;
    // Forgets the texture's content (the renderer lost its textures).
    void reload();

  private:
    TTF_Font* font(FontFace face, int bucket, int outlinePixels);
    const Glyph& rasterize(uint64_t key, FontFace face, int bucket, int outlinePixels, uint32_t cp);
    bool place(int w, int h, SDL_Point& at);
    void empty();
    void grow();
    void createTexture();

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    // The texture starts small and doubles, once or twice, the first times
    // it fills; at its largest a full atlas is emptied and filled again.
    static constexpr int kFirstSize = 1024, kLargestSize = 2048;
    int size_ = kFirstSize;
    int largest_ = kLargestSize;
    SDL_FPoint whiteUv_{};
    std::array<MappedFile, kFaces> files_;
    // A 64-bit key spread over the buckets with one multiply. The standard
    // hash of a 64-bit integer is the integer itself on a 64-bit machine,
    // but a byte-by-byte mix where size_t has 32 bits (WebAssembly), and
    // every label looks up its glyphs every frame.
    struct KeyHash {
        size_t operator()(uint64_t key) const {
            return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32);
        }
    };
    std::unordered_map<uint32_t, TTF_Font*> fonts_;
    std::unordered_map<uint64_t, Glyph, KeyHash> glyphs_;
    // Kerning of a pair at a bucket, as SDL_ttf gave it. Asking SDL_ttf
    // again each frame costs both glyphs' lookups there, and its cache of
    // 256 glyphs a font reloads (and hints again) any glyph whose slot
    // another one took.
    std::unordered_map<uint64_t, float, KeyHash> kerning_;
    // Shelf packing: glyphs fill a row left to right; a new row starts
    // under the tallest glyph of the last one.
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::vector<uint8_t> staging_;
    bool ttfStarted_ = false;
};

}  // namespace platform
