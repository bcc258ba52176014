// The yardstick of the render benchmark: what a bare SDL program does to
// draw a list of sprites, with nothing of the engine in the way. It opens
// its own window and renderer, uploads one texture, and each frame turns
// every sprite into a quad and sends them all in a single SDL_RenderGeometry
// call. Not used by the game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/bitmap.h"

namespace platform {

struct BaselineSprite {
    float x, y;            // centre, renderer pixels from the top-left
    float width, height;   // renderer pixels
    float degrees;         // counter-clockwise on screen
    float u0, v0, u1, v1;  // region of the texture, 0..1
    Color tint;
};

class BaselineRenderer {
  public:
    BaselineRenderer(int width, int height, const Bitmap& texture);
    ~BaselineRenderer();
    BaselineRenderer(const BaselineRenderer&) = delete;
    BaselineRenderer& operator=(const BaselineRenderer&) = delete;

    bool ok() const;
    const std::string& error() const;
    // Clears, draws the sprites in one call, presents, and waits until the
    // renderer has really finished.
    void drawFrame(const std::vector<BaselineSprite>& sprites, Color background);
    std::string rendererName() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
