// Signed distance functions for the painter: each returns the distance from a
// point to a shape's outline, negative inside. Shapes are combined with plain
// min/max, or with the smooth forms where a rounded fillet should join them
// (a spinner's waist between hub and lobe is a smooth union).
#pragma once

#include <cmath>

#include "platform/core/math.h"

namespace content::sdf {

using platform::Vec2;

inline float circle(Vec2 p, Vec2 c, float r) {
    return (p - c).length() - r;
}

// A band of half-width `halfWidth` around the circle of radius `r`.
inline float ring(Vec2 p, Vec2 c, float r, float halfWidth) {
    return std::fabs((p - c).length() - r) - halfWidth;
}

// A segment thickened to radius `r`: a stroke with round caps.
inline float capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = ba.lengthSquared();
    float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).length() - r;
}

// A box of half extents `half` centred on `c`, corners rounded by `radius`.
inline float roundedBox(Vec2 p, Vec2 c, Vec2 half, float radius) {
    float qx = std::fabs(p.x - c.x) - half.x + radius;
    float qy = std::fabs(p.y - c.y) - half.y + radius;
    float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.length();
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A regular polygon with `sides` corners on radius `r`, first corner at
// angle `rotation`; exact inside and near the edges, which is all the
// painter needs.
float polygon(Vec2 p, Vec2 c, float r, int sides, float rotation);

// A five-or-more pointed star: `outer` tip radius, `inner` notch radius.
float star(Vec2 p, Vec2 c, float outer, float inner, int points, float rotation);

// Polynomial smooth minimum: unions with a fillet of size about `k`.
inline float smoothUnion(float a, float b, float k) {
    if (k <= 0) return std::min(a, b);
    float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return platform::lerp(b, a, h) - k * h * (1 - h);
}

inline float subtract(float shape, float hole) {
    return std::max(shape, -hole);
}

inline float smoothSubtract(float shape, float hole, float k) {
    return -smoothUnion(-shape, hole, k);
}

}  // namespace content::sdf
