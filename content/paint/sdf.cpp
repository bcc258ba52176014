#include "content/paint/sdf.h"

namespace content::sdf {

float polygon(Vec2 p, Vec2 c, float r, int sides, float rotation) {
    // Fold the point into one edge's sector, then measure to that edge.
    const float sector = 2 * platform::kPi / sides;
    Vec2 d = p - c;
    float a = std::atan2(d.y, d.x) - rotation - sector / 2;
    a = a - sector * std::floor(a / sector) - sector / 2;
    float len = d.length();
    Vec2 q{std::cos(a) * len, std::abs(std::sin(a)) * len};
    float apothem = r * std::cos(sector / 2);
    float halfEdge = r * std::sin(sector / 2);
    float dx = q.x - apothem;
    float dy = std::max(q.y - halfEdge, 0.0f);
    return dx > 0 ? Vec2{dx, dy}.length() : dx;
}

float star(Vec2 p, Vec2 c, float outer, float inner, int points, float rotation) {
    const float sector = 2 * platform::kPi / points;
    Vec2 d = p - c;
    float a = std::atan2(d.y, d.x) - rotation;
    a = a - sector * std::floor(a / sector);
    if (a > sector / 2) a = sector - a;
    float len = d.length();
    Vec2 q{std::cos(a) * len, std::sin(a) * len};
    // The edge from the tip (outer, 0) to the notch at half a sector.
    Vec2 tip{outer, 0};
    Vec2 notch{inner * std::cos(sector / 2), inner * std::sin(sector / 2)};
    Vec2 e = notch - tip, w = q - tip;
    float h = std::clamp((w.x * e.x + w.y * e.y) / e.lengthSquared(), 0.0f, 1.0f);
    float dist = (w - e * h).length();
    float side = e.x * w.y - e.y * w.x;  // > 0 on the centre's side
    return side > 0 ? -dist : dist;
}

}  // namespace content::sdf
