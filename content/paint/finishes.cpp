/*
 * Computes surface colours and patterns point by point from geometry alone, with no stored state,
 * so the same point gives the same result on every paint.
 */
#include "content/paint/finishes.h"

#include <cmath>
#include <cstdint>

#include "content/paint/color.h"
#include "content/paint/sdf.h"

namespace content::finish {

Color metal(Vec2 p, Vec2 centre, Color dark, Color light) {
    Vec2 d = p - centre;
    float r2 = d.lengthSquared();
    // The centre has no direction, and dividing by r2 would fail there.
    if (r2 < 1e-12f) return light;
    // cos(2a + 4.6) from the point's own coordinates: cos 2a and sin 2a
    // need no trigonometry, and this runs for most pixels of a sprite.
    float cos2a = (d.x * d.x - d.y * d.y) / r2, sin2a = 2 * d.x * d.y / r2;
    float sheen = 0.5f + 0.5f * (cos2a * -0.1122f - sin2a * -0.9937f);
    sheen = sheen * sheen;
    // Fine concentric brushing: a triangle wave is as good as a sine here.
    float w = std::sqrt(r2) * 41.4f;
    // The wave runs from -0.25 to 0.25, so brushing shifts the mix by at most 0.0175.
    float brushed = 0.07f * (std::fabs(w - std::floor(w) - 0.5f) - 0.25f);
    return mix(dark, light, 0.3f + 0.7f * sheen + brushed);
}

Color dome(Vec2 p, Vec2 centre, float r, Color base) {
    Vec2 n = (p - centre) / r;
    // Brightest at this off-centre spot, and fully dark from 4/3 radii away from it.
    float toLight = (n - Vec2{-0.38f, -0.45f}).length();
    float lit = std::clamp(1 - toLight * 0.75f, 0.0f, 1.0f);
    return mix(shade(base, -0.28f), shade(base, 0.25f), lit);
}

Color gem(Vec2 p, Vec2 centre, float r, int facets, Color base) {
    Vec2 d = p - centre;
    float len = d.length() / r;
    float sector = 2 * platform::kPi / facets;
    float a = std::atan2(d.y, d.x);
    // Snaps the angle to the middle of its facet, so each facet has one flat tone: with 8 facets,
    // 50 degrees becomes 67.5.
    float mid = (std::floor(a / sector) + 0.5f) * sector;
    // The light comes from the upper left, at about -125 degrees.
    float facing = std::cos(mid + 2.2f);
    if (len < 0.5f) return shade(base, 0.28f + 0.1f * facing);  // the flat table
    return shade(base, 0.42f * facing);
}

float bands(float t, float edge) {
    float s = t - std::floor(t);
    // The result is 1 within a quarter of a whole t and 0 around the halves; t = 0.25 gives 0.5.
    float dist = std::fabs(s - 0.5f) - 0.25f;  // > 0 in the first band
    float w = std::max(edge, 1e-4f);
    return std::clamp(dist / w + 0.5f, 0.0f, 1.0f);
}

// Maps a cell and a salt to a repeatable value in [0, 1). Unsigned arithmetic lets negative cells
// wrap predictably.
static float hash(int x, int y, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 salt * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / float(0x1000000);
}

float sparkle(Vec2 p, float cell, float radius, float pixel) {
    int cx = static_cast<int>(std::floor(p.x / cell));
    int cy = static_cast<int>(std::floor(p.y / cell));
    float best = 0;
    // Neighbouring cells are searched because a sparkle can cross its cell's border. Its radius,
    // up to 1.5 * radius, must stay below about 1.2 cells or it would be cut off.
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) {
            int x = cx + ox, y = cy + oy;
            if (hash(x, y, 1) < 0.45f) continue;
            Vec2 c{(x + 0.2f + 0.6f * hash(x, y, 2)) * cell,
                   (y + 0.2f + 0.6f * hash(x, y, 3)) * cell};
            float r = radius * (0.5f + hash(x, y, 4));
            float cover = std::clamp(0.5f - sdf::circle(p, c, r) / pixel, 0.0f, 1.0f);
            best = std::max(best, cover * (0.55f + 0.45f * hash(x, y, 5)));
        }
    return best;
}

// Call it after painting the part it lies on. For r = 100 the spot sits 36 left and 42 up, and
// fades out 36 from its middle, well inside the bounds.
void highlight(Painter& painter, Vec2 centre, float r, float strength) {
    Vec2 spot = centre + Vec2{-0.36f, -0.42f} * r;
    float size = 0.3f * r;
    painter.soft(
        Bounds::around(spot, size * 2), [&](Vec2 p) { return sdf::circle(p, spot, size * 0.6f); },
        Color{1, 1, 1, strength}, size * 0.6f);
}

}  // namespace content::finish
