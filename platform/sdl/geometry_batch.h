// Textured quads gathered into one SDL_RenderGeometry call per run of the
// same texture. Every pass of the renderer (world sprites, labels, UI,
// immediate-mode labels) draws through one batch, so thousands of sprites
// cost a handful of calls; the buffers are kept from frame to frame and
// stop growing once the busiest frame has been seen.
#pragma once

#include <SDL.h>

#include <vector>

namespace platform {

class GeometryBatch {
  public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Corners in drawing order: top-left, top-right, bottom-right,
    // bottom-left, in renderer pixels; texture coordinates 0..1. A change
    // of texture sends what was gathered first.
    void quad(SDL_Texture* texture, const SDL_FPoint corners[4], const SDL_FPoint uv[4],
              SDL_Color color);
    // Sends what has been gathered.
    void flush();

    // Geometry calls and quads since the last reset (the frame's statistics).
    int calls() const { return calls_; }
    int quads() const { return quads_; }
    void resetStats() { calls_ = quads_ = 0; }

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;  // two triangles per quad, grown as needed
    int calls_ = 0, quads_ = 0;
};

// A colour in [0, 1] as the 8-bit vertex colour SDL wants.
SDL_Color toSdlColor(float r, float g, float b, float a);

}  // namespace platform
