/*
 * Draws the joystick, panels, buttons and icons from distance functions, negative inside, so one
 * shape can serve as shadow, outline and fill. Each painting function creates a bitmap, lays its
 * layers from back to front and returns it, keeping nothing between calls. Joystick and icons use
 * centred units with y down, so their proportions hold at any size; panels and buttons work in
 * pixels. Arrows and tick put a white glyph on a badge, sound and pause use the glyph alone, and
 * the lock builds its own layers.
 */
#include "content/art/ui_art.h"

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
const Color kInk{0.06f, 0.08f, 0.18f, 0.9f};
const Color kWhite{1, 1, 1, 1};

// White glyph with a dark outline and a soft shadow beneath it.
template <class Shape>
void glyph(Painter& painter, const Shape& shape, float outline) {
    // Subtracting from a distance grows the shape evenly, so the ink reaches 0.07 beyond the white
    // for the icons. The ink is a full enlarged silhouette, not a ring, and has to be filled
    // before the white.
    auto outlined = [&](Vec2 p) { return shape(p) - outline; };
    painter.shadow(kAll, outlined, {0, 0.05f}, Color{0, 0, 0.1f, 0.35f}, 0.05f);
    painter.fill(kAll, outlined, kInk);
    painter.fill(kAll, shape, kWhite);
}

// A coloured round badge with a white border for the arrow and tick icons.
void badge(Painter& painter, Color color) {
    auto disc = [](Vec2 p) { return sdf::circle(p, kO, 0.86f); };
    painter.shadow(kAll, disc, {0.02f, 0.06f}, Color{0, 0, 0.1f, 0.35f}, 0.06f);
    painter.fillBeveled(
        kAll, disc,
        [&](Vec2 p, float d) {
            // The outer 0.08 is the white border. Inside it the colour runs from lighter at y =
            // -0.9 to darker at 0.9, an even mix at the centre.
            return -d < 0.08f ? kWhite
                              : mix(shade(color, 0.2f), shade(color, -0.18f), (p.y + 0.9f) / 1.8f);
        },
        Bevel{0.1f, 0.25f, 0.02f, -0.3f});
}

}  // namespace

Bitmap paintJoystickBase(int sizePx) {
    Bitmap bmp(sizePx, sizePx);
    Painter painter = Painter::centred(bmp);
    painter.fill(
        kAll, [](Vec2 p) { return sdf::circle(p, kO, 0.96f); }, Color{0.05f, 0.07f, 0.16f, 0.35f});
    painter.fill(
        kAll, [](Vec2 p) { return sdf::ring(p, kO, 0.92f, 0.035f); }, Color{1, 1, 1, 0.7f});
    painter.fill(
        kAll, [](Vec2 p) { return sdf::ring(p, kO, 0.55f, 0.012f); }, Color{1, 1, 1, 0.18f});
    // Four small arrow heads show the directions.
    for (int i = 0; i < 4; ++i) {
        // With y down, the four steps point right, down, left and up.
        float a = i * platform::kPi / 2;
        Vec2 dir{std::cos(a), std::sin(a)};
        // 0.74 is about midway between the rings at 0.55 and 0.92, so the arrow heads touch
        // neither.
        Vec2 c = dir * 0.74f;
        painter.fill(
            Bounds::around(c, 0.14f),
            [&](Vec2 p) {
                // Moving to the arrow's centre first makes the turn happen about the arrow itself.
                // The two products then measure along and across dir: for the arrow pointing down,
                // an offset of (0, 0.1) becomes (0.1, 0), so one right-pointing head serves all
                // four.
                Vec2 q = p - c;
                // Rotate into the arrow's frame, tip outwards.
                Vec2 r{q.x * dir.x + q.y * dir.y, -q.x * dir.y + q.y * dir.x};
                return shapes::arrowHead(r, kO, 0.13f, 1, 0.025f);
            },
            Color{1, 1, 1, 0.6f});
    }
    return bmp;
}

Bitmap paintJoystickKnob(int sizePx) {
    Bitmap bmp(sizePx, sizePx);
    Painter painter = Painter::centred(bmp);
    // The disc stops at 0.84 so that the shadow, shifted down and to the right, has room inside
    // the sprite.
    auto disc = [](Vec2 p) { return sdf::circle(p, kO, 0.84f); };
    painter.shadow(kAll, disc, {0.03f, 0.07f}, Color{0, 0, 0.1f, 0.4f}, 0.08f);
    painter.fillBeveled(
        kAll, disc, [](Vec2 p, float) { return finish::dome(p, kO, 0.84f, hex(0xE8EEF8)); },
        Bevel{0.12f, 0.35f, 0.025f, -0.3f});
    painter.fill(
        kAll, [](Vec2 p) { return sdf::ring(p, kO, 0.5f, 0.03f); },
        Color{0.55f, 0.62f, 0.75f, 0.6f});
    finish::highlight(painter, kO, 0.84f, 0.7f);
    return bmp;
}

Bitmap paintPanel(int widthPx, int heightPx, int cornerPx, Color fill) {
    Bitmap bmp(widthPx, heightPx);
    Painter painter = Painter::pixels(bmp);
    const Vec2 c{widthPx / 2.0f, heightPx / 2.0f};
    // The box stays one pixel inside the bitmap, so its softened edge is not cut off at the
    // border.
    const Vec2 half{widthPx / 2.0f - 1, heightPx / 2.0f - 1};
    const float r = static_cast<float>(cornerPx);
    const Bounds all{0, 0, float(widthPx), float(heightPx)};
    painter.fill(
        all, [&](Vec2 p) { return sdf::roundedBox(p, c, half, r); },
        [&](Vec2 p, float d) {
            // The shade runs from +0.08 at the top through 0 at mid-height to -0.08 at the bottom;
            // in a panel 200 pixels high, y = 50 gives +0.04.
            Color body = shade(fill, 0.08f * (1 - 2 * p.y / heightPx));
            // The border is two pixels deep at any panel size. Its white is a quarter more opaque
            // than the fill, capped at 1, so it still shows on a translucent panel.
            return -d < 2.0f ? mix(body, Color{1, 1, 1, std::min(1.0f, fill.a + 0.25f)}, 0.35f)
                             : body;
        });
    return bmp;
}

Bitmap paintButton(int widthPx, int heightPx, Color color) {
    Bitmap bmp(widthPx, heightPx);
    Painter painter = Painter::pixels(bmp);
    const float h = static_cast<float>(heightPx), w = static_cast<float>(widthPx);
    // The lip is the visible depth of the button: 8 pixels at a height of 100, and never under 3,
    // so low buttons still look raised.
    const float lip = std::max(3.0f, h * 0.08f);
    const float r = std::min(h * 0.42f, w / 2);
    const Bounds all{0, 0, w, h};
    // The lip's height is taken off the face because the base is the same box moved down by it. At
    // a height of 100 the face covers 1 to 91 and the base 9 to 99, leaving 8 darker pixels below
    // and a one-pixel margin.
    const Vec2 half{w / 2 - 1, (h - lip) / 2 - 1};
    const Vec2 faceAt{w / 2, (h - lip) / 2};
    auto face = [&](Vec2 p) { return sdf::roundedBox(p, faceAt, half, r); };
    auto base = [&](Vec2 p) { return sdf::roundedBox(p, faceAt + Vec2{0, lip}, half, r); };
    // The base goes first; the face then covers all of it but the lip.
    painter.fill(all, base, shade(color, -0.35f));
    painter.fillBeveled(
        all, face,
        [&](Vec2 p, float) {
            return mix(shade(color, 0.22f), shade(color, -0.08f), p.y / (h - lip));
        },
        Bevel{h * 0.12f, 0.3f, 1.5f, -0.25f});
    // The gloss: a lighter band over the upper half, inset from the edges.
    const float inset = std::max(3.0f, h * 0.1f);
    // At a height of 100 the band is centred at y = 28.4 and reaches from about 12 to 45, just
    // above the face's middle at 46. Its corner radius equals its half-height, which rounds the
    // ends fully.
    painter.fill(
        all,
        [&](Vec2 p) {
            return sdf::roundedBox(p, {w / 2, inset + (h - lip) * 0.2f},
                                   {w / 2 - inset - r * 0.3f, (h - lip) * 0.18f},
                                   (h - lip) * 0.18f);
        },
        Color{1, 1, 1, 0.22f});
    return bmp;
}

Bitmap paintIcon(Icon icon, int sizePx) {
    Bitmap bmp(sizePx, sizePx);
    Painter painter = Painter::centred(bmp);
    const float outline = 0.07f;
    switch (icon) {
        case Icon::ArrowLeft:
        case Icon::ArrowRight: {
            // The sign mirrors both the head and its 0.07 shift towards the tip, so the two arrows
            // are exact reflections.
            float dir = icon == Icon::ArrowRight ? 1.0f : -1.0f;
            badge(painter, hex(0xFFB020));
            glyph(
                painter,
                [dir](Vec2 p) {
                    return shapes::arrowHead(p, {0.07f * dir, 0}, 0.44f, dir, 0.08f);
                },
                outline);
            break;
        }
        case Icon::Tick:
            badge(painter, hex(0x2ECC55));
            glyph(
                painter,
                [](Vec2 p) {
                    return shapes::tick(p, {0, 0.02f}, 0.95f, 0.1f);
                },
                outline);
            break;
        case Icon::SoundOn:
        case Icon::SoundOff: {
            bool on = icon == Icon::SoundOn;
            glyph(
                painter,
                [on](Vec2 p) {
                    Vec2 at{-0.18f, 0};
                    float d = shapes::speaker(p, at, 1.2f);
                    if (on) {
                        // Two sound waves: arcs on the right of the cone.
                        for (float r : {0.42f, 0.66f}) {
                            // Taking the larger of two distances keeps their overlap. The wedge is
                            // negative where |y| is under 1.1 times the distance right of the
                            // waves' centre, which cuts each ring to an arc of about 48 degrees
                            // either side of level.
                            float arc = sdf::ring(p, at + Vec2{0.08f, 0}, r, 0.055f);
                            float wedge = std::fabs(p.y) - (p.x - at.x - 0.08f) * 1.1f;
                            d = std::min(d, std::max(arc, wedge));
                        }
                    } else {
                        Vec2 x{0.52f, 0};
                        float s = 0.2f;
                        d = std::min(
                            d, std::min(sdf::capsule(p, x + Vec2{-s, -s}, x + Vec2{s, s}, 0.06f),
                                        sdf::capsule(p, x + Vec2{-s, s}, x + Vec2{s, -s}, 0.06f)));
                    }
                    return d;
                },
                outline);
            break;
        }
        case Icon::Pause:
            glyph(
                painter,
                [](Vec2 p) {
                    // The bars run from -0.40 to -0.12 and from 0.12 to 0.40. The outline takes
                    // 0.07 from each side of the 0.24 gap, so 0.10 stays open between them.
                    return std::min(sdf::roundedBox(p, {-0.26f, 0}, {0.14f, 0.52f}, 0.09f),
                                    sdf::roundedBox(p, {0.26f, 0}, {0.14f, 0.52f}, 0.09f));
                },
                outline);
            break;
        case Icon::Lock: {
            // The second term keeps the ring's part above y = -0.2, and the legs carry on from
            // there down to 0. The body's top edge is at -0.12, so the leg ends lie behind it.
            auto shackle = [](Vec2 p) {
                float arc = std::max(sdf::ring(p, {0, -0.2f}, 0.33f, 0.075f), p.y + 0.2f);
                float legs = std::min(sdf::capsule(p, {-0.33f, -0.2f}, {-0.33f, 0.0f}, 0.075f),
                                      sdf::capsule(p, {0.33f, -0.2f}, {0.33f, 0.0f}, 0.075f));
                return std::min(arc, legs);
            };
            auto body = [](Vec2 p) { return sdf::roundedBox(p, {0, 0.28f}, {0.5f, 0.4f}, 0.12f); };
            // Shackle and body are joined before growing, so shadow and ink follow one silhouette
            // and no dark line separates the two.
            painter.soft(
                kAll, [&](Vec2 p) { return std::min(shackle(p), body(p)) - outline; },
                Color{0, 0, 0.1f, 0.4f}, 0.06f);
            painter.fill(
                kAll, [&](Vec2 p) { return std::min(shackle(p), body(p)) - outline; }, kInk);
            painter.fillBeveled(
                kAll, shackle,
                [](Vec2 p, float) {
                    return finish::metal(p, {0, -0.2f}, finish::kSteelDark, finish::kSteelLight);
                },
                Bevel{0.05f, 0.4f, 0, 0});
            // Painted after the shackle to hide the ends of its legs; the keyhole follows because
            // it lies on the body's face.
            painter.fillBeveled(
                kAll, body,
                [](Vec2 p, float) {
                    return finish::metal(p, {0, 0.28f}, finish::kGoldDark, finish::kGoldLight);
                },
                Bevel{0.1f, 0.45f, 0.02f, -0.3f});
            painter.fill(
                kAll,
                [](Vec2 p) {
                    return std::min(sdf::circle(p, {0, 0.2f}, 0.1f),
                                    sdf::capsule(p, {0, 0.22f}, {0, 0.42f}, 0.045f));
                },
                hex(0x5A3A08));
            break;
        }
    }
    return bmp;
}

}  // namespace content
