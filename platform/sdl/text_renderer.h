// Lays out and draws text from the glyph atlas into the geometry batch:
// lines broken at newlines (and at spaces when wrapping), aligned in a box,
// with an optional outline drawn under every line's fill.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/font.h"
#include "platform/sdl/geometry_batch.h"
#include "platform/sdl/glyph_atlas.h"

namespace platform {

struct TextStyle {
    FontFace face = FontFace::Body;
    float size = 24;  // em size in renderer pixels
    Color fill{1, 1, 1, 1};
    Color outline{0, 0, 0, 0};   // alpha 0: no outline
    float outlineWidth = 0.08f;  // of the em size
    TextAlign align = TextAlign::Center;
    bool middle = true;  // centred in the box's height, else from its top
    bool wrap = false;   // break lines that are wider than the box
    // Without wrap, what a line wider than the box does (Wrap: it sticks out).
    TextOverflow overflow = TextOverflow::Wrap;
};

class TextRenderer {
  public:
    TextRenderer(GlyphAtlas& atlas, GeometryBatch& batch) : atlas_(atlas), batch_(batch) {}

    // Draws `text` in the box (renderer pixels, y down; a box of no size is
    // a point to centre or align on).
    void draw(std::string_view text, const TextStyle& style, const SDL_FRect& box);
    // Line height per em size of a face (a label sized by its line height).
    float lineHeightPerEm(FontFace face);

  private:
    // Where each glyph of the laid-out text stands: its code point and its
    // pen position from the start of its line (bucket pixels, kerning
    // included), worked out once and used by the outline and fill passes.
    struct Pen {
        uint32_t codepoint;
        float x;
    };
    struct Line {
        size_t firstPen, endPen;
        float width;  // bucket pixels
    };
    // Breaks the text into lines_ and pens_; returns the bucket used.
    int layout(std::string_view text, const TextStyle& style, float wrapWidth);
    float widestLine() const;  // bucket pixels
    // Cuts the one line laid out to end in "..." within `limit` bucket pixels.
    void ellipsize(const TextStyle& style, int bucket, float limit);
    void emit(const TextStyle& style, int bucket, int outlinePixels, float scale, float top,
              const SDL_FRect& box, Color color);

    GlyphAtlas& atlas_;
    GeometryBatch& batch_;
    std::vector<Line> lines_;
    std::vector<Pen> pens_;
};

}  // namespace platform
