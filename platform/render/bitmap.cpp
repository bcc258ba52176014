/*
 * Sizes the pixel store and writes into it by blending one colour over a pixel or copying another
 * bitmap, each testing the bounds first because at() does no check of its own.
 */
#include "platform/render/bitmap.h"

namespace platform {

Bitmap::Bitmap(int width, int height, Rgba8 fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Bitmap::blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float sa = clamp01(c.a * coverage);
    if (sa <= 0) return;
    Rgba8& d = at(x, y);
    // Most painted pixels land on clear or are fully opaque: skip the mix.
    if (d.a == 0 || sa >= 1.0f) {
        d = Rgba8::from(c.withAlpha(sa));
        return;
    }
    float da = d.a / 255.0f;
    // Colours are weighted by alpha and divided by outA again, since pixels hold straight alpha.
    // White at half coverage over opaque black: outA = 1, v = 0.5, stored as 128.
    float outA = sa + da * (1 - sa);
    auto mix = [&](float s, uint8_t dst) {
        float dv = dst / 255.0f;
        float v = outA > 0 ? (s * sa + dv * da * (1 - sa)) / outA : 0;
        return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f);
    };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b),
         static_cast<uint8_t>(clamp01(outA) * 255.0f + 0.5f)};
}

void Bitmap::blit(const Bitmap& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy)
        for (int sx = 0; sx < src.width(); ++sx) {
            int dx = x + sx, dy = y + sy;
            if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
            at(dx, dy) = src.at(sx, sy);
        }
}

}  // namespace platform
