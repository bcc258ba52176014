#include "content/paint/shapes.h"

#include <cmath>

namespace content::shapes {

float arrowHead(Vec2 p, Vec2 centre, float size, float dir, float round) {
    Vec2 q = p - centre;
    q.x *= dir;
    // An equilateral-ish triangle: tip on the right, flat side on the left.
    float s = size - round;
    float left = -q.x - s * 0.5f;
    float upper = (q.x * 0.5f + q.y * 0.866f) - s * 0.5f;
    float lower = (q.x * 0.5f - q.y * 0.866f) - s * 0.5f;
    return std::max(left, std::max(upper, lower)) - round;
}

float speaker(Vec2 p, Vec2 centre, float size) {
    Vec2 q = (p - centre) / size;
    float box = sdf::roundedBox(q, {-0.28f, 0}, {0.14f, 0.17f}, 0.04f);
    // The cone: between two slanted lines, widening to the right.
    float coneSide = std::fabs(q.y) - (0.17f + (q.x + 0.16f) * 0.85f);
    float cone = std::max(std::max(coneSide, -(q.x + 0.2f)), q.x - 0.12f);
    return std::min(box, cone - 0.02f) * size;
}

}  // namespace content::shapes
