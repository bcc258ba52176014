/*
 * Text is drawn in two stages that share lines_ and pens_: layout() measures it in the pixels of
 * one atlas bucket, then emit() scales those pens to the style's size and queues a textured quad
 * per glyph. Between the two, draw() may lay the text out again at a smaller size or cut it with
 * ellipsize(), so emit() must come last and get the bucket and scale of the latest layout. The
 * outline pass runs before the fill over the same pens, which puts the fill on top.
 */
#include "platform/sdl/text_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/utf8.h"

namespace platform {

int TextRenderer::layout(std::string_view text, const TextStyle& style, float wrapWidth) {
    const int bucket = GlyphAtlas::bucketIndex(style.size);
    const float scale = style.size / GlyphAtlas::bucketPixels(bucket);
    // Widths are compared in bucket pixels, so the box is converted once: at scale 0.5 a box 200
    // wide gives a limit of 400. 0 means no limit.
    const float limit = wrapWidth > 0 ? wrapWidth / scale : 0;  // bucket pixels
    lines_.clear();
    pens_.clear();
    size_t pos = 0;
    for (;;) {
        const size_t firstPen = pens_.size();
        float width = 0;
        uint32_t previous = 0;
        size_t lastSpace = std::string_view::npos, pensAtSpace = 0;
        float widthAtSpace = 0;
        size_t next = text.size();
        bool more = false;
        while (pos < text.size()) {
            const size_t here = pos;
            const uint32_t cp = nextCodepoint(text, pos);
            if (cp == '\n') {
                // pos is already past the newline, which gets no pen. A text ending in one
                // therefore has an empty last line, which counts in the height.
                next = pos, more = true;
                break;
            }
            const float kern = atlas_.kerning(style.face, bucket, previous, cp);
            const float advance = atlas_.glyph(style.face, bucket, 0, cp).advance;
            // A space never starts a new line, it may hang past the limit. Requiring width > 0
            // puts something on each line first, so the loop advances even in a box narrower than
            // one glyph.
            if (limit > 0 && cp != ' ' && width > 0 && width + kern + advance > limit) {
                if (lastSpace != std::string_view::npos) {
                    // Goes back to the last space, and what followed it is laid out again on the
                    // next line. With advances of 10, no kerning and a limit of 35, "aa bb"
                    // overflows at the first b (30 + 10): the line keeps "aa" with width 20, and
                    // the next starts at index 3.
                    next = lastSpace + 1, width = widthAtSpace;
                    pens_.resize(pensAtSpace);
                } else {
                    next = here;  // a word longer than the line breaks anywhere
                }
                more = true;
                break;
            }
            // Noted before the space is added, so a break here leaves the space out of the line's
            // width and alignment.
            if (cp == ' ') lastSpace = here, widthAtSpace = width, pensAtSpace = pens_.size();
            pens_.push_back({cp, width + kern});
            width += kern + advance;
            previous = cp;
        }
        // Reached for the last line too, so lines_ holds at least one line after a layout; draw()
        // and its height sum rely on that.
        lines_.push_back({firstPen, pens_.size(), width});
        if (!more) break;
        pos = next;
    }
    return bucket;
}

void TextRenderer::emit(const TextStyle& style, int bucket, int outlinePixels, float scale,
                        float top, const SDL_FRect& box, Color color) {
    const FaceMetrics m = atlas_.metrics(style.face, bucket);
    const SDL_Color c = toSdlColor(color.r, color.g, color.b, color.a);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const float width = line.width * scale;
        float start = box.x;
        if (style.align == TextAlign::Center) start = box.x + (box.w - width) / 2;
        if (style.align == TextAlign::Right) start = box.x + box.w - width;
        // Whole pixels at the start of a line keep glyphs drawn at their
        // rasterized size crisp.
        start = std::round(start);
        const float baseline = std::round(top + i * m.lineSkip * scale + m.ascent * scale);
        for (size_t k = line.firstPen; k < line.endPen; ++k) {
            const Glyph& g = atlas_.glyph(style.face, bucket, outlinePixels, pens_[k].codepoint);
            // Skipping it moves nothing else, since each pen carries its own x.
            if (!g.ink) continue;
            // Read after the glyph: placing it may have grown the atlas.
            const float atlasSize = float(atlas_.textureSize());
            const float x0 = start + (pens_[k].x + g.offsetX) * scale;
            const float y0 = baseline + g.offsetY * scale;
            const float x1 = x0 + g.rect.w * scale, y1 = y0 + g.rect.h * scale;
            const float u0 = g.rect.x / atlasSize, v0 = g.rect.y / atlasSize;
            const float u1 = (g.rect.x + g.rect.w) / atlasSize;
            const float v1 = (g.rect.y + g.rect.h) / atlasSize;
            const SDL_FPoint corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            batch_.quad(atlas_.texture(), corners, uv, c);
        }
    }
}

float TextRenderer::widestLine() const {
    float widest = 0;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    return widest;
}

// With limit 50, dots 5 wide and glyphs 10 wide, room is 35: three glyphs stay (30), the dots
// stand at 30, 35 and 40, and the line is 45 wide. With less room than three dots need, no glyph
// is kept and the dots stand alone, wider than the limit.
void TextRenderer::ellipsize(const TextStyle& style, int bucket, float limit) {
    if (lines_.empty()) return;
    Line& line = lines_.front();
    const float dot = atlas_.glyph(style.face, bucket, 0, '.').advance;
    const float room = limit - 3 * dot;
    // Keep the glyphs that end before the room does (a glyph ends where the
    // next one starts), and no space before the dots.
    size_t keep = line.firstPen;
    float end = 0;
    for (size_t k = line.firstPen; k < line.endPen; ++k) {
        const float next = k + 1 < line.endPen ? pens_[k + 1].x : line.width;
        if (next > room) break;
        keep = k + 1;
        end = next;
    }
    while (keep > line.firstPen && pens_[keep - 1].codepoint == ' ') end = pens_[--keep].x;
    // The pens of later lines lie behind this one's, so they go as well; lines_ is cut to one
    // entry below to match.
    pens_.resize(keep);
    for (int i = 0; i < 3; ++i) pens_.push_back({'.', end + i * dot});
    line.endPen = pens_.size();
    line.width = end + 3 * dot;
    lines_.resize(1);
}

void TextRenderer::draw(std::string_view text, const TextStyle& given, const SDL_FRect& box) {
    if (text.empty() || given.size < 3 || given.fill.a <= 0 || !atlas_.canDrawText()) return;
    TextStyle style = given;
    int bucket = layout(text, style, style.wrap ? box.w : 0);
    float scale = style.size / GlyphAtlas::bucketPixels(bucket);
    // A box without width sets no limit, so text placed on a point is neither shrunk nor cut.
    if (!style.wrap && box.w > 0 && widestLine() * scale > box.w) {
        if (style.overflow == TextOverflow::Shrink) {
            // Smaller sizes come from other rasterized buckets whose widths
            // differ a little: shrink again until the line fits.
            for (int tries = 0; tries < 4 && widestLine() * scale > box.w && style.size >= 3;
                 ++tries) {
                style.size *= box.w / (widestLine() * scale) * 0.98f;
                bucket = layout(text, style, 0);
                scale = style.size / GlyphAtlas::bucketPixels(bucket);
            }
        } else if (style.overflow == TextOverflow::Ellipsis) {
            ellipsize(style, bucket, box.w / scale);
        }
    }
    const FaceMetrics m = atlas_.metrics(style.face, bucket);
    // Line skips lie between lines only: three lines with skip 30 and height 28 at scale 0.5 take
    // (60 + 28) * 0.5 = 44.
    const float height = ((lines_.size() - 1) * m.lineSkip + m.height) * scale;
    const float top = style.middle ? box.y + (box.h - height) / 2 : box.y;
    if (style.outline.a > 0) {
        // The width is in bucket pixels, as emit() scales the outlined glyphs like the plain ones.
        // The lower bound of 1 keeps a thin outline from rounding to 0, which would select the
        // plain glyph.
        const int outline = std::clamp(
            static_cast<int>(std::lround(GlyphAtlas::bucketPixels(bucket) * style.outlineWidth)), 1,
            32);
        // Multiplying the alphas lets the outline fade with its text: 0.8 under a fill of 0.5 is
        // drawn at 0.4.
        emit(style, bucket, outline, scale, top, box,
             style.outline.withAlpha(style.outline.a * style.fill.a));
    }
    emit(style, bucket, 0, scale, top, box, style.fill);
}

// Measured at the bucket for size 48 and divided by its pixels, so the result can be multiplied by
// any size. A face without a height gets 1.2.
float TextRenderer::lineHeightPerEm(FontFace face) {
    const int bucket = GlyphAtlas::bucketIndex(48);
    const FaceMetrics m = atlas_.metrics(face, bucket);
    return m.height > 0 ? m.height / GlyphAtlas::bucketPixels(bucket) : 1.2f;
}

}  // namespace platform
