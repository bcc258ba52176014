/*
 * Draws a list of textured quads with plain SDL and waits for the result. The constructor builds
 * window, renderer and texture in that order, each needing the one before, and stores SDL's
 * message if a step fails. Callers must check ok() before drawFrame, which uses the renderer
 * unchecked. Each frame rebuilds the vertices, extends the shared index list if needed, and
 * submits everything with the one texture.
 */
#include "platform/sdl/baseline_renderer.h"

#include <SDL.h>

#include <cmath>
#include <initializer_list>

#include "platform/sdl/geometry_batch.h"
#include "platform/sdl/texture_cache.h"

namespace platform {

// The two vectors live here rather than in drawFrame so that their storage is reused from frame to
// frame.
struct BaselineRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::string error;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

BaselineRenderer::BaselineRenderer(int width, int height, const Bitmap& texture)
    : impl_(std::make_unique<Impl>()) {
    // SDL reads this hint when a texture is created, so it must be set before the texture is made
    // below.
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
    // A failed step skips those after it and leaves the texture null, so this one test covers all
    // three and SDL's last error is still that of the failed step.
    if (!impl_->texture) impl_->error = SDL_GetError();
}

BaselineRenderer::~BaselineRenderer() {
    // Released in reverse order of creation: the texture belongs to the renderer, and the renderer
    // to the window.
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool BaselineRenderer::ok() const {
    // The texture is made last, so having it implies a window and a renderer too.
    return impl_->texture != nullptr;
}

const std::string& BaselineRenderer::error() const {
    return impl_->error;
}

std::string BaselineRenderer::rendererName() const {
    SDL_RendererInfo info;
    return ok() && SDL_GetRendererInfo(impl_->renderer, &info) == 0 ? info.name : "";
}

void BaselineRenderer::drawFrame(const std::vector<BaselineSprite>& sprites, Color background) {
    Impl& m = *impl_;
    m.vertices.clear();
    for (const BaselineSprite& s : sprites) {
        const float r = s.degrees * kDegToRad, c = std::cos(r), n = std::sin(r);
        const float hw = s.width / 2, hh = s.height / 2;
        const SDL_Color color = toSdlColor(s.tint.r, s.tint.g, s.tint.b, s.tint.a);
        // Turns a corner given relative to the centre with y up, then subtracts y because renderer
        // y grows downwards. At 90 degrees the middle of the right edge, (hw, 0), lands at (s.x,
        // s.y - hw), above the centre: counter-clockwise on screen.
        auto at = [&](float x, float y, float u, float v) {
            m.vertices.push_back({{s.x + x * c - y * n, s.y - (x * n + y * c)}, color, {u, v}});
        };
        at(-hw, hh, s.u0, s.v0);
        at(hw, hh, s.u1, s.v0);
        at(hw, -hh, s.u1, s.v1);
        at(-hw, -hh, s.u0, s.v1);
    }
    const size_t quads = sprites.size();
    // The indices depend only on a quad's position in the list, so they are kept and extended when
    // a frame has more quads than any before; a smaller frame passes a shorter count.
    while (m.indices.size() < quads * 6) {
        // Six indices per quad but four vertices: with 6 indices present, base is 4 and the second
        // quad gets 4, 5, 6, 4, 6, 7.
        const int base = static_cast<int>(m.indices.size() / 6) * 4;
        for (int i : {0, 1, 2, 0, 2, 3})
            m.indices.push_back(base + i);
    }
    const SDL_Color bg = toSdlColor(background.r, background.g, background.b, 1);
    SDL_SetRenderDrawColor(m.renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(m.renderer);
    SDL_RenderGeometry(m.renderer, m.texture, m.vertices.data(),
                       static_cast<int>(m.vertices.size()), m.indices.data(),
                       static_cast<int>(quads * 6));
    SDL_RenderPresent(m.renderer);
    // Reading a pixel waits for the renderer to finish the frame.
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    // The value read is not used; the pitch of 4 bytes is one row of a single RGBA pixel.
    SDL_RenderReadPixels(m.renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

}  // namespace platform
