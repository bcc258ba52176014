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
    // Sends what has been gathered (or, while holding a frame, closes the
    // current run of one texture).
    void flush();

    // Holding a frame: the frame's runs are kept instead of sent, so that a
    // frame that draws exactly what the last one drew need not be drawn
    // again. holdFrame starts one; sameAsLastSent compares it with the last
    // frame sent; sendHeld sends it and ends the hold (what comes after is
    // sent at once, as without a hold).
    void holdFrame();
    bool holding() const { return holding_; }
    bool sameAsLastSent();
    void sendHeld();
    // An opaque quad over the whole window is next: nothing held before it
    // can show, so it is dropped (and a still page over a moving
    // background counts as still).
    void coverAll();

    // Geometry calls and quads since the last reset (the frame's statistics).
    int calls() const { return calls_; }
    int quads() const { return quads_; }
    void resetStats() { calls_ = quads_ = 0; }

  private:
    // One SDL_RenderGeometry call of a held frame.
    struct Run {
        SDL_Texture* texture;
        size_t first, count;  // vertices
        bool operator==(const Run&) const = default;
    };
    void send(SDL_Texture* texture, const SDL_Vertex* vertices, size_t count);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;  // two triangles per quad, grown as needed
    int calls_ = 0, quads_ = 0;
    bool holding_ = false;
    size_t runStart_ = 0;  // first vertex of the open run while holding
    std::vector<Run> runs_, sentRuns_;
    std::vector<SDL_Vertex> sentVertices_;
};

// A colour in [0, 1] as the 8-bit vertex colour SDL wants.
SDL_Color toSdlColor(float r, float g, float b, float a);

}  // namespace platform
