/*
 * Paints the round and badge-shaped pickups as square bitmaps and holds the two colour tables for
 * the dots. Each paint function wraps a new bitmap in a centred Painter and works in units where
 * the picture spans about -1 to 1, so sizePx changes the resolution and not the design. Shapes are
 * signed distance functions, negative inside, and one lambda often serves several layers. Layers
 * go on back to front: glow or shadow, bevelled body, then details and gloss, so reordering the
 * calls would hide some of them.
 */
#include "content/art/pickups.h"

#include <cmath>

#include "content/paint/color.h"
#include "content/paint/finishes.h"
#include "content/paint/painter.h"
#include "content/paint/sdf.h"
#include "content/paint/shapes.h"

namespace content {

namespace {

constexpr Vec2 kO{0, 0};
constexpr Bounds kAll{-1, -1, 1, 1};

// The initialiser must keep step with kFoodColorCount: an extra entry fails to compile, but a
// missing one silently leaves a default Color at the end.
constexpr std::array<Color, kFoodColorCount> kFood = {
    hex(0xFF4D5E), hex(0xFF9F1C), hex(0xFFE14D), hex(0x4BE36A),
    hex(0x2ED6FF), hex(0x4D7CFF), hex(0xB45CFF), hex(0xFF5FC8),
};
constexpr std::array<Color, kDroppedDotColorCount> kDropped = {
    hex(0xFF5FC8),
    hex(0x2ED6FF),
    hex(0xFFE14D),
    hex(0x7CFF6B),
};

// Call this before filling the body, or the shadow lands on top of it. The auto parameter lets
// each caller pass its own lambda.
void dropShadow(Painter& painter, auto shape, float feather = 0.08f) {
    painter.shadow(kAll, shape, {0.04f, 0.08f}, Color{0, 0, 0.08f, 0.35f}, feather);
}

}  // namespace

const std::array<Color, kFoodColorCount>& foodDotColors() {
    return kFood;
}
const std::array<Color, kDroppedDotColorCount>& droppedDotColors() {
    return kDropped;
}

Bitmap paintFoodDot(Color color, int sizePx) {
    Bitmap bmp(sizePx, sizePx);
    Painter painter = Painter::centred(bmp);
    const float r = 0.66f;
    // A faint glow in the dot's own colour lifts it off dark floors.
    painter.soft(
        kAll, [&](Vec2 p) { return sdf::circle(p, kO, r + 0.08f); }, color.withAlpha(0.35f), 0.16f);
    auto ball = [&](Vec2 p) { return sdf::circle(p, kO, r); };
    painter.fillBeveled(
        Bounds::around(kO, r), ball, [&](Vec2 p, float) { return finish::dome(p, kO, r, color); },
        Bevel{0.14f, 0.25f, 0.03f, -0.3f});
    finish::highlight(painter, kO, r, 0.75f);
    return bmp;
}

Bitmap paintDroppedDot(Color color, int sizePx) {
    Bitmap bmp(sizePx, sizePx);
    Painter painter = Painter::centred(bmp);
    const float r = 0.74f;
    const float turn = platform::kPi / 6;
    auto crystal = [&](Vec2 p) { return sdf::polygon(p, kO, r, 6, turn) + 0.0f; };
    // Subtracting 0.06 from the distance moves the edge outward, so the glow shows around the
    // crystal.
    painter.soft(
        kAll, [&](Vec2 p) { return crystal(p) - 0.06f; }, color.withAlpha(0.35f), 0.14f);
    painter.fillBeveled(
        Bounds::around(kO, r), crystal,
        [&](Vec2 p, float) { return finish::gem(p, kO, r, 6, color); },
        Bevel{0.08f, 0.3f, 0.05f, 0.75f});
    Vec2 glint{-0.25f, -0.3f};
    painter.fill(
        Bounds::around(glint, 0.3f), [&](Vec2 p) { return sdf::star(p, glint, 0.3f, 0.06f, 4, 0); },
        Color{1, 1, 1, 0.9f});
    return bmp;
}

Bitmap paintCoin(int sizePx) {
    Bitmap bmp(sizePx, sizePx);
    Painter painter = Painter::centred(bmp);
    const float r = 0.84f;
    auto disc = [&](Vec2 p) { return sdf::circle(p, kO, r); };
    dropShadow(painter, disc, 0.06f);
    painter.fillBeveled(
        kAll, disc,
        [&](Vec2 p, float) { return finish::metal(p, kO, finish::kGoldDark, finish::kGoldLight); },
        Bevel{0.12f, 0.5f, 0.03f, -0.35f});
    // The recessed face: lit from below, so it reads as sunk into the rim.
    const float face = r * 0.76f;
    // The weight is 0.5 at the centre and grows towards the upper left: at (-0.4, -0.4) it is
    // 0.82, nearer the lighter gold.
    painter.fillBeveled(
        Bounds::around(kO, face), [&](Vec2 p) { return sdf::circle(p, kO, face); },
        [&](Vec2 p, float) { return mix(hex(0xF2B818), hex(0xFFD84A), 0.5f - (p.x + p.y) * 0.4f); },
        Bevel{0.08f, -0.45f, 0.0f, 0});
    painter.fillBeveled(
        Bounds::around(kO, face),
        [&](Vec2 p) { return sdf::star(p, kO, face * 0.72f, face * 0.32f, 5, -platform::kPi / 2); },
        [&](Vec2, float) { return hex(0xFFF0A0); }, Bevel{0.08f, 0.5f, 0.02f, -0.4f});
    finish::highlight(painter, kO, r, 0.5f);
    return bmp;
}

Bitmap paintSpeedBooster(int kind, int sizePx) {
    // Out-of-range kinds are pulled in, 0 to 1 and 7 to 3, which keeps the kColor index valid and
    // the chevron count between one and three.
    kind = std::clamp(kind, 1, 3);
    Bitmap bmp(sizePx, sizePx);
    Painter painter = Painter::centred(bmp);
    static const Color kColor[3] = {hex(0x2EDB5A), hex(0x2F8CFF), hex(0xFF3DA8)};
    const Color base = kColor[kind - 1];
    auto badge = [kind](Vec2 p) {
        switch (kind) {
            case 1:
                return sdf::circle(p, kO, 0.8f);
            case 2:
                return sdf::roundedBox(p, kO, {0.74f, 0.74f}, 0.24f);
            default:
                return sdf::polygon(p, kO, 0.82f, 6, 0) - 0.02f;
        }
    };
    dropShadow(painter, badge);
    painter.fillBeveled(
        kAll, badge,
        [&](Vec2 p, float d) {
            Color c = mix(shade(base, 0.25f), shade(base, -0.2f), (p.y + 0.8f) / 1.6f);
            // Here d is negative inside the badge: -0.05 gives white, -0.2 the gradient.
            return -d < 0.09f ? Color{1, 1, 1, 1} : c;  // a white border
        },
        Bevel{0.1f, 0.3f, 0.02f, -0.3f});
    // Chevrons pointing forward, one per kind's number.
    const float step = 0.3f, half = 0.32f, rise = 0.2f, stroke = 0.085f;
    // Centres the stack for any kind: with three chevrons the rows start at -0.4, -0.1 and 0.2,
    // with one at -0.1.
    float top = -step * (kind - 1) / 2 - rise / 2;
    for (int i = 0; i < kind; ++i) {
        float y = top + i * step;
        auto chevron = [&](Vec2 p) { return shapes::chevronUp(p, {0, y}, half, rise, stroke); };
        painter.soft(
            kAll,
            [&](Vec2 p) {
                // Sampling at p minus the offset shifts the shadow 0.04 down, since y grows
                // downwards.
                return chevron(p - Vec2{0, 0.04f});
            },
            Color{0, 0, 0.1f, 0.3f}, 0.03f);
        painter.fill(kAll, chevron, Color{1, 1, 1, 1});
    }
    // Gloss over the upper half.
    painter.fill(
        kAll,
        [&](Vec2 p) {
            // The larger of two distances is their intersection. Adding 0.1 shrinks the badge,
            // keeping the gloss inside the 0.09 border, and the circle reaches down to y = 0.
            return std::max(badge(p) + 0.1f, sdf::circle(p, {0, -0.95f}, 0.95f));
        },
        Color{1, 1, 1, 0.18f});
    return bmp;
}

}  // namespace content
