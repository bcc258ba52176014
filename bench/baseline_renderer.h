// The yardstick of the render benchmark: what a bare SDL program does to
// draw a list of sprites and outlined text labels, with nothing of the
// engine in the way. It opens its own window and renderer, uploads one
// sprite texture and one texture of glyphs (rasterized once by SDL_ttf),
// and each frame pumps the events, turns every sprite and every character
// into a quad, and sends the sprites in one SDL_RenderGeometry call and the
// labels in another. Not used by the game.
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

// One line of white text with a dark outline, centred on a point.
struct BaselineLabel {
    float x, y;  // renderer pixels from the top-left
    std::string text;
};

class BaselineRenderer {
  public:
    // Labels are drawn with the font file at a size whose line is
    // `linePixels` tall, outlined by `outlineShare` of that size.
    BaselineRenderer(int width, int height, const Bitmap& texture, const std::string& fontFile,
                     float linePixels, float outlineShare);
    ~BaselineRenderer();
    BaselineRenderer(const BaselineRenderer&) = delete;
    BaselineRenderer& operator=(const BaselineRenderer&) = delete;

    bool ok() const;
    const std::string& error() const;
    // Pumps the events, clears, draws the sprites and then the labels,
    // presents, and waits until the renderer has really finished.
    void drawFrame(const std::vector<BaselineSprite>& sprites,
                   const std::vector<BaselineLabel>& labels, Color background);
    std::string rendererName() const;
    // Quads sent by the last frame.
    int quads() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
