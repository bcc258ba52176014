// Paints anti-aliased shapes into a Bitmap. A shape is a signed distance
// function (content/paint/sdf.h) in the painter's own units; the distance to
// the outline, in pixels, gives each pixel's coverage, so edges are smooth at
// any size without supersampling. Shapes are painted back to front with
// source-over blending, and each fill visits only the pixels of its bounds.
//
// A shade function picks the colour of each covered pixel from its position
// and its (negative) distance to the outline, which is how gradients, rims
// and patterns are made.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/bitmap.h"

namespace content {

using platform::Bitmap;
using platform::Color;
using platform::Vec2;

// An axis-aligned rectangle in painter units.
struct Bounds {
    float x0, y0, x1, y1;
    static Bounds around(Vec2 c, float r) { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
};

// The light falls from the upper left; edges facing it are lit.
struct Bevel {
    float width = 0.06f;     // how far in from the outline the bevel reaches
    float strength = 0.35f;  // brightening / darkening at the outline
    float outline = 0.0f;    // width of a darker rim line (0: none)
    float outlineShade = -0.35f;
};

class Painter {
  public:
    // pixel = originPx + unit * pxPerUnit; y grows downwards, as in the image.
    Painter(Bitmap& target, Vec2 originPx, float pxPerUnit)
        : target_(target), origin_(originPx), scale_(pxPerUnit) {}
    // Units from -1 to 1 across the width, origin at the centre.
    static Painter centred(Bitmap& target) {
        return {target, {target.width() / 2.0f, target.height() / 2.0f}, target.width() / 2.0f};
    }
    // One unit per pixel, origin at the top-left corner.
    static Painter pixels(Bitmap& target) { return {target, {0, 0}, 1}; }

    Bitmap& target() { return target_; }
    // The size of one pixel in units.
    float pixel() const { return 1 / scale_; }

    // shade(Vec2 p, float d) -> Color, for every pixel the shape covers.
    template <class Sdf, class Shade>
    void fill(Bounds b, const Sdf& sdf, const Shade& shade);
    template <class Sdf>
    void fill(Bounds b, const Sdf& sdf, Color c) {
        fill(b, sdf, [c](Vec2, float) { return c; });
    }
    // Edges blurred over `feather` units on each side: shadows and glows.
    template <class Sdf>
    void soft(Bounds b, const Sdf& sdf, Color c, float feather);
    // A soft copy of the shape moved by `offset`: the drop shadow painted
    // before the shape itself.
    template <class Sdf>
    void shadow(Bounds b, const Sdf& sdf, Vec2 offset, Color c, float feather) {
        soft(
            b, [&](Vec2 p) { return sdf(p - offset); }, c, feather);
    }
    // A fill lit by a bevel along its outline.
    template <class Sdf, class Shade>
    void fillBeveled(Bounds b, const Sdf& sdf, const Shade& shade, Bevel bevel);

  private:
    template <class Sdf, class Cover>
    void visit(Bounds b, const Sdf& sdf, float reach, const Cover& cover);

    Bitmap& target_;
    Vec2 origin_;
    float scale_;
};

// A distance function sampled every `stepPx` pixels over `bounds` and read
// back bilinearly. Near an outline a distance field is almost linear, so the
// edges stay exact to a fraction of a pixel, while a costly shape (a spinner
// body with all its lobes) is evaluated a ninth as often, and once for all
// the fills that reuse it (shadow, body, bevel). Outside the bounds it reads
// as far away.
class DistanceGrid {
  public:
    template <class Sdf>
    DistanceGrid(const Painter& painter, Bounds bounds, const Sdf& sdf, int stepPx = 3);
    float operator()(Vec2 p) const;

  private:
    Vec2 origin_;
    float step_, inverseStep_;
    int columns_, rows_;
    std::vector<float> values_;
};

// ---- details ----

template <class Sdf>
DistanceGrid::DistanceGrid(const Painter& painter, Bounds b, const Sdf& sdf, int stepPx)
    : origin_{b.x0, b.y0},
      step_(painter.pixel() * static_cast<float>(stepPx)),
      inverseStep_(1 / step_) {
    columns_ = static_cast<int>(std::ceil((b.x1 - b.x0) / step_)) + 1;
    rows_ = static_cast<int>(std::ceil((b.y1 - b.y0) / step_)) + 1;
    values_.resize(static_cast<size_t>(columns_) * rows_);
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < columns_; ++x)
            values_[static_cast<size_t>(y) * columns_ + x] =
                sdf(Vec2{origin_.x + x * step_, origin_.y + y * step_});
}

inline float DistanceGrid::operator()(Vec2 p) const {
    float fx = (p.x - origin_.x) * inverseStep_, fy = (p.y - origin_.y) * inverseStep_;
    if (fx < 0 || fy < 0 || fx > columns_ - 1 || fy > rows_ - 1) return 1e3f;
    int ix = std::min(static_cast<int>(fx), columns_ - 2);
    int iy = std::min(static_cast<int>(fy), rows_ - 2);
    float tx = fx - ix, ty = fy - iy;
    const float* row = &values_[static_cast<size_t>(iy) * columns_ + ix];
    float top = row[0] + (row[1] - row[0]) * tx;
    float bottom = row[columns_] + (row[columns_ + 1] - row[columns_]) * tx;
    return top + (bottom - top) * ty;
}

template <class Sdf, class Cover>
void Painter::visit(Bounds b, const Sdf& sdf, float reach, const Cover& cover) {
    int x0 = std::max(0, static_cast<int>(std::floor(origin_.x + (b.x0 - reach) * scale_)));
    int y0 = std::max(0, static_cast<int>(std::floor(origin_.y + (b.y0 - reach) * scale_)));
    int x1 =
        std::min(target_.width(), static_cast<int>(std::ceil(origin_.x + (b.x1 + reach) * scale_)));
    int y1 = std::min(target_.height(),
                      static_cast<int>(std::ceil(origin_.y + (b.y1 + reach) * scale_)));
    const float inv = 1 / scale_;
    // Tiles whose centre lies farther from the shape than the tile's half
    // diagonal (with room for inexact distances) and the reach of the edge
    // hold no covered pixel: a distance bound lets them be skipped whole.
    constexpr int kTile = 8;
    const float skipBeyond = reach + 1.5f * 0.7072f * kTile * inv;
    for (int ty = y0; ty < y1; ty += kTile)
        for (int tx = x0; tx < x1; tx += kTile) {
            int ex = std::min(tx + kTile, x1), ey = std::min(ty + kTile, y1);
            Vec2 mid{((tx + ex) * 0.5f - origin_.x) * inv, ((ty + ey) * 0.5f - origin_.y) * inv};
            if (sdf(mid) > skipBeyond) continue;
            for (int y = ty; y < ey; ++y) {
                float py = (y + 0.5f - origin_.y) * inv;
                for (int x = tx; x < ex; ++x)
                    cover(x, y, Vec2{(x + 0.5f - origin_.x) * inv, py});
            }
        }
}

template <class Sdf, class Shade>
void Painter::fill(Bounds b, const Sdf& sdf, const Shade& shade) {
    visit(b, sdf, pixel(), [&](int x, int y, Vec2 p) {
        float d = sdf(p);
        float coverage = std::clamp(0.5f - d * scale_, 0.0f, 1.0f);
        if (coverage > 0) target_.blend(x, y, shade(p, d), coverage);
    });
}

template <class Sdf>
void Painter::soft(Bounds b, const Sdf& sdf, Color c, float feather) {
    visit(b, sdf, feather + pixel(), [&](int x, int y, Vec2 p) {
        float t = std::clamp((sdf(p) + feather) / (2 * feather), 0.0f, 1.0f);
        float coverage = 1 - t * t * (3 - 2 * t);
        if (coverage > 0) target_.blend(x, y, c, coverage);
    });
}

template <class Sdf, class Shade>
void Painter::fillBeveled(Bounds b, const Sdf& sdf, const Shade& shade, Bevel bevel) {
    const float lx = -0.55f, ly = -0.835f;  // towards the light, unit length
    const float eps = pixel();  // a grid cell's half: smooth normals from a DistanceGrid
    fill(b, sdf, [&](Vec2 p, float d) {
        Color c = shade(p, d);
        float depth = -d;
        if (depth < bevel.width) {
            float nx = sdf(Vec2{p.x + eps, p.y}) - sdf(Vec2{p.x - eps, p.y});
            float ny = sdf(Vec2{p.x, p.y + eps}) - sdf(Vec2{p.x, p.y - eps});
            float len = std::sqrt(nx * nx + ny * ny);
            if (len > 0) {
                float facing = (nx * lx + ny * ly) / len;
                float fall = 1 - std::max(depth, 0.0f) / bevel.width;
                float amount = bevel.strength * facing * fall * fall;
                Color target = amount > 0 ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
                c = platform::lerp(c, target, std::min(std::fabs(amount), 1.0f));
            }
        }
        if (bevel.outline > 0 && depth < bevel.outline + pixel()) {
            float t = std::clamp((bevel.outline - depth) * scale_ + 0.5f, 0.0f, 1.0f);
            Color target = bevel.outlineShade > 0 ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
            c = platform::lerp(c, target, std::fabs(bevel.outlineShade) * t);
        }
        return c;
    });
}

}  // namespace content
