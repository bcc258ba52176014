#include "platform/sdl/image_geometry.h"

#include <algorithm>

namespace platform {
namespace {

// The largest rectangle of the sprite's shape that fits in `rect`, centred.
Rect fitAspect(const Rect& rect, float spriteW, float spriteH) {
    if (spriteW <= 0 || spriteH <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    float scale = std::min(rect.width / spriteW, rect.height / spriteH);
    float w = spriteW * scale, h = spriteH * scale;
    return {rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
}

// Border sizes in local units, shrunk together when the rectangle is too
// small to hold both, as a stretched panel smaller than its corners must.
void fitBorders(float length, float& a, float& b) {
    float sum = a + b;
    if (sum > length && sum > 0) {
        float k = std::max(length, 0.0f) / sum;
        a *= k;
        b *= k;
    }
}

int clipToFill(ImageQuads& quads, int count, float xLimit) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        ImageQuad q = quads[i];
        if (q.x0 >= xLimit) continue;
        if (q.x1 > xLimit) {
            float t = (xLimit - q.x0) / (q.x1 - q.x0);
            q.u1 = q.u0 + (q.u1 - q.u0) * t;
            q.x1 = xLimit;
        }
        quads[kept++] = q;
    }
    return kept;
}

}  // namespace

int imageQuads(const Rect& rect, const Sprite* sprite, bool preserveAspect, float fillAmount,
               ImageQuads& out) {
    const bool textured = sprite && sprite->valid();
    const bool sliced = textured && (sprite->borderL > 0 || sprite->borderB > 0 ||
                                     sprite->borderR > 0 || sprite->borderT > 0);
    Rect r = rect;
    if (textured && preserveAspect && !sliced)
        r = fitAspect(rect, float(sprite->w), float(sprite->h));

    int count = 0;
    if (!textured) {
        out[count++] = {r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 0, 0};
    } else if (!sliced) {
        const Sprite& s = *sprite;
        out[count++] = {r.x,        r.y,        r.x + r.width,    r.y + r.height,
                        float(s.x), float(s.y), float(s.x + s.w), float(s.y + s.h)};
    } else {
        const Sprite& s = *sprite;
        const float k = canvasUnitsPerPixel(s);
        float left = s.borderL * k, right = s.borderR * k;
        float bottom = s.borderB * k, top = s.borderT * k;
        fitBorders(r.width, left, right);
        fitBorders(r.height, bottom, top);
        const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
        const float us[4] = {float(s.x), s.x + s.borderL, s.x + s.w - s.borderR, float(s.x + s.w)};
        // Rows bottom to top; the texture's rows run the other way.
        const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
        const float vs[4] = {float(s.y + s.h), s.y + s.h - s.borderB, s.y + s.borderT, float(s.y)};
        // The stretched middle samples from half a texel inside its slice:
        // filtering would otherwise blend in the border's last texels and
        // smear them across the whole stretch.
        const float uIn = (us[2] - us[1]) >= 1 ? 0.5f : 0.0f;
        const float vIn = (vs[1] - vs[2]) >= 1 ? 0.5f : 0.0f;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
                ImageQuad q{xs[col], ys[row],     xs[col + 1], ys[row + 1],
                            us[col], vs[row + 1], us[col + 1], vs[row]};
                if (col == 1) q.u0 += uIn, q.u1 -= uIn;
                if (row == 1) q.v0 += vIn, q.v1 -= vIn;
                out[count++] = q;
            }
    }
    float fill = clamp01(fillAmount);
    if (fill < 1) count = clipToFill(out, count, r.x + r.width * fill);
    return count;
}

}  // namespace platform
