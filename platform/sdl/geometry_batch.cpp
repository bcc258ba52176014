/*
 * Gathers vertices until the texture changes or a flush is asked for, then sends them or, while a
 * frame is held, closes them as a run. A held frame goes through holdFrame, its quads,
 * sameAsLastSent and, if it differs, sendHeld, which keeps it for the next comparison.
 */
#include "platform/sdl/geometry_batch.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/core/log.h"

namespace platform {

static_assert(sizeof(SDL_Vertex) == 2 * sizeof(SDL_FPoint) + sizeof(SDL_Color),
              "frames are compared byte by byte: a vertex must have no padding");

SDL_Color toSdlColor(float r, float g, float b, float a) {
    // Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5, so 128.
    auto q = [](float v) {
        return static_cast<Uint8>((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f + 0.5f);
    };
    return {q(r), q(g), q(b), q(a)};
}

void GeometryBatch::quad(SDL_Texture* texture, const SDL_FPoint corners[4], const SDL_FPoint uv[4],
                         SDL_Color color) {
    if (texture != texture_) {
        // Comes before texture_ changes, as flush files the gathered vertices under the old
        // texture.
        flush();
        texture_ = texture;
    }
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({corners[i], color, uv[i]});
    ++quads_;
}

void GeometryBatch::flush() {
    if (holding_) {
        // A run without vertices is not recorded, so a texture change before the first quad leaves
        // no trace.
        if (vertices_.size() > runStart_)
            runs_.push_back({texture_, runStart_, vertices_.size() - runStart_});
        runStart_ = vertices_.size();
        return;
    }
    if (vertices_.empty()) return;
    send(texture_, vertices_.data(), vertices_.size());
    vertices_.clear();
}

void GeometryBatch::send(SDL_Texture* texture, const SDL_Vertex* vertices, size_t count) {
    const size_t quadCount = count / 4;
    while (indices_.size() < quadCount * 6) {
        int base = static_cast<int>(indices_.size() / 6) * 4;
        for (int i : {0, 1, 2, 0, 2, 3})
            indices_.push_back(base + i);
    }
    if (SDL_RenderGeometry(renderer_, texture, vertices, static_cast<int>(count), indices_.data(),
                           static_cast<int>(quadCount * 6)) != 0)
        log::systemOnce("sdl-geometry", std::string("drawing failed: ") + SDL_GetError());
    ++calls_;
}

void GeometryBatch::holdFrame() {
    // Still outside the hold, so quads left from before are sent now and do not join the frame.
    flush();
    holding_ = true;
    runs_.clear();
    vertices_.clear();
    runStart_ = 0;
}

bool GeometryBatch::sameAsLastSent() {
    // Closes the open run; without this the last texture's quads would be missing from runs_.
    flush();
    if (runs_ != sentRuns_ || vertices_.size() != sentVertices_.size()) return false;
    // SDL_Vertex is floats and bytes with no padding, so equal bytes are
    // equal vertices.
    return vertices_.empty() || std::memcmp(vertices_.data(), sentVertices_.data(),
                                            vertices_.size() * sizeof(SDL_Vertex)) == 0;
}

void GeometryBatch::coverAll() {
    if (!holding_) return;
    runs_.clear();
    vertices_.clear();
    runStart_ = 0;
}

void GeometryBatch::sendHeld() {
    // Must come while holding_ is still true, or all held vertices would go out as one call with
    // the last texture.
    flush();
    holding_ = false;
    for (const Run& r : runs_)
        send(r.texture, vertices_.data() + r.first, r.count);
    // The buffers swap rather than copy, so that neither grows again once
    // the busiest frame has been seen.
    std::swap(runs_, sentRuns_);
    std::swap(vertices_, sentVertices_);
    runs_.clear();
    vertices_.clear();
}

}  // namespace platform
