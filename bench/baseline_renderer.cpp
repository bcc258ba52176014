/*
 * Draws rotated sprites and outlined text labels as textured quads, with one geometry call for the
 * sprites and a second for the labels if there are any. The constructor opens the window, uploads
 * the sprite texture and bakes the glyphs into a sheet; a failure on the way leaves the sprite
 * texture null, which is what ok() tests. drawFrame relies on ok() being true. It fills one vertex
 * array, sprites first and labels after, and both calls share an index list that is kept from
 * frame to frame.
 */
#include "bench/baseline_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "platform/sdl/geometry_batch.h"
#include "platform/sdl/texture_cache.h"

namespace platform {
namespace {

constexpr int kFirstChar = 32, kLastChar = 126;  // printable ASCII is all the labels use
constexpr int kGlyphTexture = 512;

struct BareGlyph {
    SDL_Rect rect{};         // in the glyph texture; w == 0: no ink
    float offsetX = 0, offsetY = 0;  // of the top-left from the pen on the baseline
    // Filled in for the fill glyphs only; it stays 0 in the stroke set.
    float advance = 0;
};

// The smallest rectangle holding every pixel with some alpha.
bool inkOf(const SDL_Surface* s, SDL_Rect& out) {
    // The box starts inside out, so the first inked pixel sets all four edges. Without ink x1
    // stays -1, which the return value tests. The surface must be RGBA32: + 3 picks the alpha byte
    // of a four-byte pixel.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    const auto* p = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (p[y * s->pitch + x * 4 + 3])
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
    // The edges are inclusive, hence the + 1: ink from column 3 to 7 is 5 wide.
    out = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return x1 >= 0;
}

}  // namespace

// Holds the SDL objects as raw pointers; the outer class's destructor releases them.
struct BaselineRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Texture* glyphTexture = nullptr;
    bool ttfStarted = false;
    std::string error;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    int quads = 0;
    // Indexed by character code, so the entries below kFirstChar stay blank.
    std::array<BareGlyph, kLastChar + 1> fill{}, stroke{};
    float ascent = 0, lineHeight = 0;

    bool makeGlyphs(const std::string& fontFile, float linePixels, float outlineShare);
    void quad(float x0, float y0, float x1, float y1, const SDL_Rect& r, SDL_Color c);
    void label(const BaselineLabel& l);
};

bool BaselineRenderer::Impl::makeGlyphs(const std::string& fontFile, float linePixels,
                                        float outlineShare) {
    ttfStarted = TTF_Init() == 0;
    TTF_Font* probe = ttfStarted ? TTF_OpenFont(fontFile.c_str(), 48) : nullptr;
    if (!probe) return false;
    // The probe gives the line height at size 48, and the wanted size is scaled from it: a height
    // of 60 and linePixels of 30 give 30 * 48 / 60 = 24.
    const int size = std::max(4, int(std::lround(linePixels * 48 / TTF_FontHeight(probe))));
    TTF_CloseFont(probe);
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), size);
    // A second handle, since the outline is a setting of the font and would otherwise change the
    // fill glyphs too.
    TTF_Font* outlined = TTF_OpenFont(fontFile.c_str(), size);
    if (!font || !outlined) return false;
    TTF_SetFontOutline(outlined, std::max(1, int(std::lround(size * outlineShare))));
    ascent = float(TTF_FontAscent(font));
    lineHeight = float(TTF_FontHeight(font));

    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, kGlyphTexture, kGlyphTexture, 32, SDL_PIXELFORMAT_RGBA32);
    // Transparent white, not black, so that linear filtering at a glyph's edge does not mix in a
    // dark fringe.
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 255, 255, 255, 0));
    // Glyphs are packed left to right in rows, a pixel apart so that filtering does not pick up a
    // neighbour.
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
    auto put = [&](TTF_Font* f, Uint32 cp, BareGlyph& g) {
        SDL_Surface* r = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
        SDL_Surface* s = r ? SDL_ConvertSurfaceFormat(r, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (r) SDL_FreeSurface(r);
        SDL_Rect ink;
        if (s && inkOf(s, ink)) {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            // At shelfX 500 a glyph 20 wide needs 521 of 512 pixels, so it opens a new row.
            // shelfHeight is the tallest ink so far in the whole sheet, not just in this row.
            if (shelfX + ink.w + 1 > kGlyphTexture) shelfX = 1, shelfY += shelfHeight + 1;
            g.rect = {shelfX, shelfY, ink.w, ink.h};
            SDL_BlitSurface(s, &ink, sheet, &g.rect);
            shelfX += ink.w + 1, shelfHeight = std::max(shelfHeight, ink.h);
            // The surface's top lies one ascent above the baseline: ink starting at row 10 with an
            // ascent of 40 gives -30, which is 30 pixels above it.
            g.offsetX = float(ink.x), g.offsetY = float(ink.y) - ascent;
        }
        if (s) SDL_FreeSurface(s);
    };
    for (Uint32 cp = kFirstChar; cp <= kLastChar; ++cp) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance);
        BareGlyph& f = fill[cp];
        put(font, cp, f);
        f.advance = float(advance);
        // A negative minx means ink left of the pen; -2 moves the glyph 2 pixels left.
        f.offsetX -= float(std::max(0, -minx));
        // The stroke is centred on the fill's ink.
        BareGlyph& o = stroke[cp];
        put(outlined, cp, o);
        // Replaces the offsets put() has set. Fill ink 20 wide and stroke ink 24 wide give -2, so
        // the outline shows 2 pixels on either side.
        o.offsetX = f.offsetX + (f.rect.w - o.rect.w) * 0.5f;
        o.offsetY = f.offsetY + (f.rect.h - o.rect.h) * 0.5f;
    }
    glyphTexture = createRgbaTexture(renderer, kGlyphTexture, kGlyphTexture, sheet->pixels);
    SDL_FreeSurface(sheet);
    TTF_CloseFont(font);
    TTF_CloseFont(outlined);
    return glyphTexture != nullptr;
}

void BaselineRenderer::Impl::quad(float x0, float y0, float x1, float y1, const SDL_Rect& r,
                                  SDL_Color c) {
    // Turns sheet pixels into the 0 to 1 range of texture coordinates: pixel 128 becomes 0.25. The
    // corners must go round the quad in order, as drawFrame's indices split it along the first and
    // third.
    const float k = 1.0f / kGlyphTexture;
    const float u0 = r.x * k, v0 = r.y * k, u1 = (r.x + r.w) * k, v1 = (r.y + r.h) * k;
    vertices.push_back({{x0, y0}, c, {u0, v0}});
    vertices.push_back({{x1, y0}, c, {u1, v0}});
    vertices.push_back({{x1, y1}, c, {u1, v1}});
    vertices.push_back({{x0, y1}, c, {u0, v1}});
}

void BaselineRenderer::Impl::label(const BaselineLabel& l) {
    auto glyphOf = [&](const std::array<BareGlyph, kLastChar + 1>& set, char ch) -> const BareGlyph& {
        const int cp = static_cast<unsigned char>(ch);
        // Anything outside printable ASCII shows as '?', one for each byte. The cast comes first
        // because a plain char can be negative.
        return set[cp >= kFirstChar && cp <= kLastChar ? cp : '?'];
    };
    float width = 0;
    for (char ch : l.text)
        width += glyphOf(fill, ch).advance;
    // The label's position is its centre. Rounding puts the fill glyphs on whole pixels, where
    // linear filtering leaves them sharp.
    const float start = std::round(l.x - width / 2);
    const float baseline = std::round(l.y - lineHeight / 2 + ascent);
    // The whole stroke is laid down before the fill, so no letter's outline covers the letter
    // beside it.
    for (const auto* set : {&stroke, &fill}) {
        const SDL_Color c = set == &stroke ? SDL_Color{0, 0, 0, 191} : SDL_Color{255, 255, 255, 255};
        float pen = start;
        for (char ch : l.text) {
            const BareGlyph& g = glyphOf(*set, ch);
            if (g.rect.w > 0) {
                const float x0 = pen + g.offsetX, y0 = baseline + g.offsetY;
                quad(x0, y0, x0 + g.rect.w, y0 + g.rect.h, g.rect, c);
            }
            // Both passes step by the fill's advance, which keeps each outline under its letter.
            pen += glyphOf(fill, ch).advance;
        }
    }
}

BaselineRenderer::BaselineRenderer(int width, int height, const Bitmap& texture,
                                   const std::string& fontFile, float linePixels,
                                   float outlineShare)
    : impl_(std::make_unique<Impl>()) {
    // Set before any texture is made, because SDL reads this hint when it creates one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        impl_->error = SDL_GetError();
        return;
    }
    impl_->window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height, SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl_->window) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, 0);
    if (impl_->renderer)
        impl_->texture =
            createRgbaTexture(impl_->renderer, texture.width(), texture.height(), texture.data());
    // One test covers window, renderer and texture, as each is tried only if the one before it
    // exists.
    if (!impl_->texture) {
        impl_->error = SDL_GetError();
        return;
    }
    if (!impl_->makeGlyphs(fontFile, linePixels, outlineShare)) {
        impl_->error = "no glyphs from " + fontFile + ": " + TTF_GetError();
        SDL_DestroyTexture(impl_->texture);
        // Makes ok() false and keeps the destructor from destroying the texture twice.
        impl_->texture = nullptr;
    }
}

BaselineRenderer::~BaselineRenderer() {
    // Textures go before the renderer they belong to, and the renderer before its window.
    if (impl_->glyphTexture) SDL_DestroyTexture(impl_->glyphTexture);
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->ttfStarted) TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool BaselineRenderer::ok() const {
    return impl_->texture != nullptr;
}

const std::string& BaselineRenderer::error() const {
    return impl_->error;
}

std::string BaselineRenderer::rendererName() const {
    SDL_RendererInfo info;
    return ok() && SDL_GetRendererInfo(impl_->renderer, &info) == 0 ? info.name : "";
}

int BaselineRenderer::quads() const {
    return impl_->quads;
}

void BaselineRenderer::drawFrame(const std::vector<BaselineSprite>& sprites,
                                 const std::vector<BaselineLabel>& labels, Color background) {
    Impl& m = *impl_;
    SDL_Event e;
    // Events are dropped, but draining them keeps the system from treating the window as hung.
    while (SDL_PollEvent(&e)) {
    }
    m.vertices.clear();
    for (const BaselineSprite& s : sprites) {
        const float r = s.degrees * kDegToRad, c = std::cos(r), n = std::sin(r);
        const float hw = s.width / 2, hh = s.height / 2;
        const SDL_Color color = toSdlColor(s.tint.r, s.tint.g, s.tint.b, s.tint.a);
        auto at = [&](float x, float y, float u, float v) {
            // Corners are given with y up and turned counter-clockwise; subtracting the y part
            // suits SDL's downward axis. At 90 degrees the point (10, 0) lands 10 pixels above the
            // centre.
            m.vertices.push_back({{s.x + x * c - y * n, s.y - (x * n + y * c)}, color, {u, v}});
        };
        at(-hw, hh, s.u0, s.v0);
        at(hw, hh, s.u1, s.v0);
        at(hw, -hh, s.u1, s.v1);
        at(-hw, -hh, s.u0, s.v1);
    }
    const size_t spriteVertices = m.vertices.size();
    for (const BaselineLabel& l : labels)
        m.label(l);
    const size_t quads = m.vertices.size() / 4;
    // Every quad has the same pattern, so the list is only ever extended: the second quad has base
    // 4 and adds 4, 5, 6, 4, 6, 7.
    while (m.indices.size() < quads * 6) {
        const int base = static_cast<int>(m.indices.size() / 6) * 4;
        for (int i : {0, 1, 2, 0, 2, 3})
            m.indices.push_back(base + i);
    }
    const SDL_Color bg = toSdlColor(background.r, background.g, background.b, 1);
    SDL_SetRenderDrawColor(m.renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(m.renderer);
    SDL_RenderGeometry(m.renderer, m.texture, m.vertices.data(), static_cast<int>(spriteVertices),
                       m.indices.data(), static_cast<int>(spriteVertices / 4 * 6));
    // The vertex pointer moves to the first label while the indices start again at 0, which lets
    // one list serve both calls.
    const size_t labelVertices = m.vertices.size() - spriteVertices;
    if (labelVertices > 0)
        SDL_RenderGeometry(m.renderer, m.glyphTexture, m.vertices.data() + spriteVertices,
                           static_cast<int>(labelVertices), m.indices.data(),
                           static_cast<int>(labelVertices / 4 * 6));
    SDL_RenderPresent(m.renderer);
    // Counts one for each sprite and two for each character with ink, its stroke and its fill.
    m.quads = static_cast<int>(quads);
    // Reading a pixel waits for the renderer to finish the frame.
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(m.renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

}  // namespace platform
