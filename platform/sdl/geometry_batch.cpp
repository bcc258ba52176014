#include "platform/sdl/geometry_batch.h"

#include <initializer_list>
#include <string>

#include "platform/core/log.h"

namespace platform {

SDL_Color toSdlColor(float r, float g, float b, float a) {
    auto q = [](float v) {
        return static_cast<Uint8>((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f + 0.5f);
    };
    return {q(r), q(g), q(b), q(a)};
}

void GeometryBatch::quad(SDL_Texture* texture, const SDL_FPoint corners[4], const SDL_FPoint uv[4],
                         SDL_Color color) {
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({corners[i], color, uv[i]});
    ++quads_;
}

void GeometryBatch::flush() {
    if (vertices_.empty()) return;
    const size_t quadCount = vertices_.size() / 4;
    while (indices_.size() < quadCount * 6) {
        int base = static_cast<int>(indices_.size() / 6) * 4;
        for (int i : {0, 1, 2, 0, 2, 3})
            indices_.push_back(base + i);
    }
    if (SDL_RenderGeometry(renderer_, texture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(quadCount * 6)) != 0)
        log::systemOnce("sdl-geometry", std::string("drawing failed: ") + SDL_GetError());
    ++calls_;
    vertices_.clear();
}

}  // namespace platform
