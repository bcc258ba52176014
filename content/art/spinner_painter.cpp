// Painting a design: shadow, body, bearings, centre cap, in that order. The
// body is one distance function (hub, lobes and arms joined, holes cut out),
// so its bevel and rim follow every curve of the outline.
#include <cmath>

#include "content/art/spinner_design.h"
#include "content/paint/color.h"
#include "content/paint/finishes.h"
#include "content/paint/painter.h"
#include "content/paint/sdf.h"

namespace content {

namespace {

using platform::kPi;

// The design's measurements in sprite units: the origin is the hub's centre, y points down and the
// outline ends near 0.88. geometryOf overwrites these defaults except rotation, which it adjusts.
// The outline, the Alternate finish and the bearings read the same instance, so seams and bearings
// stay aligned with the lobes.
struct Geometry {
    int lobes = 3;
    SpinnerArms arms = SpinnerArms::Blob;
    SpinnerCutout cutout = SpinnerCutout::None;
    Vec2 lobe[6];
    float lobeRadius = 0.3f, lobeDistance = 0.58f, hubRadius = 0.3f;
    float capRadius = 0.2f, bearingRadius = 0.19f, armHalfWidth = 0.13f;
    float rotation = -kPi / 2;  // the first lobe points up

    float sector() const { return 2 * kPi / lobes; }
};

// The clamp guards two arrays at once: kLobeRadius has five entries for 2 to 6 lobes, and lobe
// holds six centres. Raising the upper limit means extending both.
Geometry geometryOf(const SpinnerDesign& d) {
    Geometry g;
    g.lobes = std::clamp(d.lobes, 2, 6);
    g.arms = d.arms;
    g.cutout = d.cutout;
    // More lobes need smaller ones to fit around the hub: 4 lobes read entry 2, a radius of 0.265.
    // The factors below then shrink it further for some arms and cut-outs.
    static constexpr float kLobeRadius[] = {0.335f, 0.3f, 0.265f, 0.232f, 0.205f};
    g.lobeRadius = kLobeRadius[g.lobes - 2];
    if (d.arms == SpinnerArms::Wheel) g.lobeRadius *= 0.86f;
    if (d.arms == SpinnerArms::Petal) g.lobeRadius *= 0.92f;
    if (d.cutout == SpinnerCutout::Windows) g.lobeRadius *= 0.9f;
    // This follows the scaling, so the lobe's far edge lands on 0.88 whatever its size. A 3-lobed
    // Petal has radius 0.3 * 0.92 = 0.276 and its centres at 0.604. The bearing and arm sizes
    // below also derive from the final radius.
    g.lobeDistance = kSpinnerOutlineRadius - g.lobeRadius;
    g.hubRadius = g.lobes == 2 ? 0.33f : 0.32f;
    g.capRadius = g.lobes == 2 ? 0.21f : 0.2f;
    g.bearingRadius = g.lobeRadius * 0.64f;
    g.armHalfWidth = g.lobeRadius * 0.5f;
    // Two lobes have a sector of pi, so rotation goes from -pi/2 to 0 and they lie right and left;
    // four move to the diagonals. It must happen before the centres are computed.
    if (g.lobes % 2 == 0) g.rotation += g.sector() / 2;  // even counts lie across, not upright
    for (int i = 0; i < g.lobes; ++i) {
        float a = g.rotation + i * g.sector();
        g.lobe[i] = Vec2{std::cos(a), std::sin(a)} * g.lobeDistance;
    }
    return g;
}

// The body's outline: negative inside.
struct BodyShape {
    // Held by reference, so the Geometry must outlive the shape; paintSpinner keeps it in a local
    // for the whole painting.
    const Geometry& g;

    // Starts with the hub and folds one lobe after another into the running distance. Lobe and arm
    // are first joined by a plain minimum in all styles but Petal, so the fillet forms where that
    // pair meets the body gathered so far. The last argument of smoothUnion sets how wide the
    // blend is: 0.18 gives Blob its deep waist, while 0.07 keeps Bars looking like separate arms.
    float operator()(Vec2 p) const {
        const Vec2 o{0, 0};
        float d = sdf::circle(p, o, g.hubRadius);
        for (int i = 0; i < g.lobes; ++i) {
            Vec2 c = g.lobe[i];
            float lobe = sdf::circle(p, c, g.lobeRadius);
            switch (g.arms) {
                case SpinnerArms::Blob: {
                    // The arm keeps many-lobed blobs in one piece; the fillet
                    // makes the waist.
                    float arm = sdf::capsule(p, o, c, g.lobeRadius * 0.6f);
                    d = sdf::smoothUnion(d, std::min(lobe, arm), 0.18f);
                    break;
                }
                case SpinnerArms::Bars: {
                    float arm = sdf::capsule(p, o, c, g.armHalfWidth);
                    d = sdf::smoothUnion(d, std::min(arm, lobe), 0.07f);
                    break;
                }
                case SpinnerArms::Wheel: {
                    float spoke = sdf::capsule(p, o, c, 0.05f);
                    d = sdf::smoothUnion(d, std::min(spoke, lobe), 0.05f);
                    break;
                }
                case SpinnerArms::Petal: {
                    // A small circle at 45% of the way to the lobe, half the lobe's radius, pulls
                    // the wide 0.28 blend into a taper; the narrower 0.1 blend then ties the
                    // teardrop to the hub.
                    float neck = sdf::circle(p, c * 0.45f, g.lobeRadius * 0.5f);
                    d = sdf::smoothUnion(d, sdf::smoothUnion(lobe, neck, 0.28f), 0.1f);
                    break;
                }
            }
        }
        if (g.arms == SpinnerArms::Wheel)
            d = sdf::smoothUnion(d, sdf::ring(p, o, g.lobeDistance, 0.055f), 0.05f);
        // The holes are cut after every union; cut earlier, a later lobe or its fillet could fill
        // them again.
        return sdf::subtract(d, holes(p));
    }

    // Distance to the nearest hole. With no cut-out it stays at 1e9, farther than any point of the
    // sprite, so the subtraction leaves the body as it is.
    float holes(Vec2 p) const {
        float h = 1e9f;
        for (int i = 0; i < g.lobes; ++i) {
            Vec2 c = g.lobe[i];
            Vec2 dir = c / g.lobeDistance;
            if (g.cutout == SpinnerCutout::Windows) {
                // A window keeps 0.05 clear of the centre cap and aims for the same before the
                // bearing. For 4 Petal lobes, from is 0.25 and to about 0.47; with r at 0.05 the
                // straight part is about 0.12 long.
                float from = g.capRadius + 0.05f;
                float to = g.lobeDistance - g.bearingRadius - 0.05f;
                float r = std::min(0.05f, g.armHalfWidth * 0.55f);
                // When the space is shorter than two end radii the length becomes 0 and the slot
                // turns into a round hole. This happens with 2 Bars lobes, where to - from is
                // about 0.076 and the two ends need 0.1.
                float len = std::max(to - from - 2 * r, 0.0f);
                Vec2 a = dir * (from + r);
                h = std::min(h, sdf::capsule(p, a, a + dir * len, r));
            } else if (g.cutout == SpinnerCutout::Gaps) {
                // The groove circles the bearing 0.028 outside its edge, so the bearing painted
                // later does not cover it.
                h = std::min(h, sdf::ring(p, c, g.bearingRadius + 0.028f, 0.013f));
            }
        }
        return h;
    }
};

// Colour of the body at p, before bevel and groove. px is the size of one pixel in sprite units;
// the patterned finishes use it to soften their edges by about a pixel at any sprite size.
Color bodyColor(const SpinnerDesign& d, const Geometry& g, Vec2 p, float px) {
    float r = p.length();
    auto angle = [p] { return std::atan2(p.y, p.x); };  // only the angular finishes pay for it
    Color c = d.primary;
    switch (d.finish) {
        case SpinnerFinish::Plain:
            break;
        case SpinnerFinish::Linear:
            // The blend runs along the diagonal: primary is reached where x + y is -1.1, at the
            // upper left, an even mix at the centre and secondary at 1.1.
            c = mix(d.primary, d.secondary, (p.x + p.y) / 2.2f + 0.5f);
            break;
        case SpinnerFinish::Radial:
            // The exponent lets primary hold the middle longer: halfway out, at r = 0.44, the
            // blend has reached about 0.38 instead of 0.5.
            c = mix(d.primary, d.secondary, std::pow(r / kSpinnerOutlineRadius, 1.4f));
            break;
        case SpinnerFinish::Rings:
            // Radius and pixel size are divided by the same band width, so the softened edge stays
            // in step with the bands if the width changes.
            c = mix(d.secondary, d.primary, finish::bands(r / 0.14f, px / 0.14f));
            break;
        case SpinnerFinish::Metal:
            c = finish::metal(p, {0, 0}, d.secondary, shade(d.primary, 0.55f));
            break;
        case SpinnerFinish::Rainbow:
            // Straight up is -90 degrees with y down, so adding 90 puts hue 0, red, at the top.
            // The values passed run from -90 to 270.
            c = hsv(angle() * 180 / kPi + 90, 0.72f, 1.0f);
            break;
        case SpinnerFinish::Stripes:
            // x - y changes by up to the square root of 2 per unit of distance, hence the 1.42 on
            // the pixel size.
            c = mix(d.secondary, d.primary, finish::bands((p.x - p.y) / 0.2f, px * 1.42f / 0.2f));
            break;
        case SpinnerFinish::Alternate: {
            const Color colours[3] = {d.primary, d.secondary, d.accent};
            // An even ring can alternate two colours without equal neighbours. An odd one would
            // clash where it closes, so it takes three: 5 lobes get colours 0, 1, 2, 0, 1, and the
            // last still differs from the first.
            int count = g.lobes % 2 == 0 ? 2 : 3;
            // The half shifts the count so that a lobe's middle falls at a fraction of 0.5 and the
            // seams at whole numbers. With 4 lobes, rotation is -45 degrees and a sector 90, so a
            // point at 45 degrees gives 1.5, the middle of lobe 1.
            float f = (angle() - g.rotation) / g.sector() + 0.5f;
            float base = std::floor(f);
            // C++ keeps the sign in a remainder, so the count is added and reduced again: a base
            // of -1 with 4 lobes becomes 3.
            int i = ((static_cast<int>(base) % g.lobes) + g.lobes) % g.lobes;
            float frac = f - base;
            float edge = std::min(frac, 1 - frac) * g.sector() * r;  // distance to the seam
            int neighbour = frac < 0.5f ? (i + g.lobes - 1) % g.lobes : (i + 1) % g.lobes;
            c = mix(colours[neighbour % count], colours[i % count],
                    std::clamp(edge / px + 0.5f, 0.5f, 1.0f) * 2 - 1);
            break;
        }
        case SpinnerFinish::Swirl: {
            // atan2 jumps from pi to -pi on the left side, which moves t from 1.5 to -1.5. Keep
            // the 3 whole: a fraction would break the spiral along that line.
            float t = angle() / (2 * kPi) * 3 + r * 2.2f;
            // The sum of the radial rate, 2.2, and the angular rate, which grows as r shrinks,
            // bounds how much t changes across a pixel. The floor of 0.05 avoids dividing by zero
            // at the centre.
            float edge = px * (2.2f + 3 / (2 * kPi * std::max(r, 0.05f)));
            c = mix(d.secondary, d.primary, finish::bands(t, edge));
            break;
        }
        case SpinnerFinish::Glitter: {
            Color base = mix(shade(d.primary, 0.18f), d.primary, r / kSpinnerOutlineRadius);
            c = mix(base, d.secondary, finish::sparkle(p, 0.055f, 0.012f, px));
            break;
        }
    }
    // The light's fall across the whole part, before the bevel adds its edge.
    return shade(c, -0.09f * (p.x + p.y));
}

// Builds a bearing from the back forwards: a metal disc, a darkened channel, seven balls, then a
// domed inner cap with a highlight. Without balls it stops at the plain disc, leaving the centre
// free for the emblem.
void paintMetalRace(Painter& painter, Vec2 c, float r, Color dark, Color light, bool balls) {
    Bevel rim{0.03f, 0.5f, 0.008f, -0.45f};
    auto outer = [&](Vec2 p) { return sdf::circle(p, c, r); };
    painter.fillBeveled(
        Bounds::around(c, r), outer,
        [&](Vec2 p, float) { return finish::metal(p, c, dark, light); }, rim);
    if (!balls) return;
    float channel = r * 0.8f;
    painter.fill(
        Bounds::around(c, channel), [&](Vec2 p) { return sdf::circle(p, c, channel); },
        [&](Vec2 p, float) { return shade(finish::metal(p, c, dark, light), -0.55f); });
    const int count = 7;
    // The balls span 0.44r to 0.78r, which fits between the inner cap at 0.43r and the channel's
    // edge at 0.8r. Change these four factors together or the balls will overlap the rims.
    float ballR = r * 0.17f, ballAt = r * 0.61f;
    for (int i = 0; i < count; ++i) {
        float a = -kPi / 2 + i * 2 * kPi / count;
        Vec2 b = c + Vec2{std::cos(a), std::sin(a)} * ballAt;
        painter.fill(
            Bounds::around(b, ballR), [&](Vec2 p) { return sdf::circle(p, b, ballR); },
            [&](Vec2 p, float) { return finish::dome(p, b, ballR, light); });
    }
    float inner = r * 0.43f;
    painter.fillBeveled(
        Bounds::around(c, inner), [&](Vec2 p) { return sdf::circle(p, c, inner); },
        [&](Vec2 p, float) { return finish::dome(p, c, inner, mix(dark, light, 0.6f)); },
        Bevel{0.02f, 0.4f, 0.006f, -0.4f});
    finish::highlight(painter, c, inner, 0.7f);
}

// -d is the depth inside the edge, so the lip covers the outer 16% of the radius: 0.032 on a cap
// of radius 0.2.
void paintCapDome(Painter& painter, Vec2 c, float r, Color colour) {
    painter.fillBeveled(
        Bounds::around(c, r), [&](Vec2 p) { return sdf::circle(p, c, r); },
        [&](Vec2 p, float d) {
            // A white lip around a coloured dome.
            Color dome = finish::dome(p, c, r, colour);
            return -d < r * 0.16f ? mix(dome, Color{1, 1, 1, 1}, 0.85f) : dome;
        },
        Bevel{r * 0.2f, 0.3f, 0.007f, -0.35f});
    finish::highlight(painter, c, r * 0.85f, 0.6f);
}

void paintGem(Painter& painter, Vec2 c, float r, Color colour, Color setting) {
    painter.fillBeveled(
        Bounds::around(c, r), [&](Vec2 p) { return sdf::circle(p, c, r); },
        [&](Vec2 p, float) { return finish::metal(p, c, shade(setting, -0.45f), setting); },
        Bevel{0.025f, 0.45f, 0.007f, -0.4f});
    // The stone stops at 80% of the radius so a ring of the metal setting stays visible. The
    // outline and the facets both take 8 sides and must agree.
    float gr = r * 0.8f;
    painter.fill(
        Bounds::around(c, gr), [&](Vec2 p) { return sdf::polygon(p, c, gr, 8, kPi / 8); },
        [&](Vec2 p, float) { return finish::gem(p, c, gr, 8, colour); });
    // A small four-pointed glint.
    Vec2 g = c + Vec2{-0.3f, -0.32f} * r;
    painter.fill(
        Bounds::around(g, r * 0.3f),
        [&](Vec2 p) { return sdf::star(p, g, r * 0.3f, r * 0.06f, 4, 0); }, Color{1, 1, 1, 0.9f});
}

// Caps and gems look alike on lobes and hub; centre matters for the two metal kinds, where it
// drops the balls.
void paintBearing(Painter& painter, const SpinnerDesign& d, Vec2 c, float r, bool centre) {
    switch (d.bearing) {
        case SpinnerBearing::Steel:
            paintMetalRace(painter, c, r, finish::kSteelDark, finish::kSteelLight, !centre);
            break;
        case SpinnerBearing::Gold:
            paintMetalRace(painter, c, r, finish::kGoldDark, finish::kGoldLight, !centre);
            break;
        case SpinnerBearing::Caps:
            paintCapDome(painter, c, r, d.accent);
            break;
        case SpinnerBearing::Gem:
            paintGem(painter, c, r, d.accent, finish::kSteelLight);
            break;
    }
}

void paintEmblem(Painter& painter, const SpinnerDesign& d, float r) {
    if (d.bearing == SpinnerBearing::Gem) return;  // the gem is the emblem
    const Vec2 o{0, 0};
    // On a coloured cap a darker accent stands out against the dome; on metal the body's primary
    // ties the emblem to the spinner.
    Color ink = d.bearing == SpinnerBearing::Caps ? shade(d.accent, -0.3f) : d.primary;
    // Comes second so that it wins over the cap's ink too. The Rainbow body never uses primary,
    // and Glitter's is the deep base colour; the 4-lobed Rainbow wheel with Caps therefore gets
    // white rings.
    if (d.finish == SpinnerFinish::Rainbow || d.finish == SpinnerFinish::Glitter) ink = d.secondary;
    switch (d.emblem) {
        case SpinnerEmblem::Dome:
            break;
        case SpinnerEmblem::Star:
            painter.fillBeveled(
                Bounds::around(o, r * 0.5f),
                [&](Vec2 p) { return sdf::star(p, o, r * 0.5f, r * 0.22f, 5, -kPi / 2); },
                [&](Vec2, float) { return ink; }, Bevel{0.02f, 0.35f, 0.005f, -0.3f});
            break;
        case SpinnerEmblem::Rings:
            // On a cap of radius 0.2 the rings sit at 0.06 and 0.11. The bounds add 0.02, more
            // than the 0.012 ring width argument, so the soft edge is not clipped.
            for (float rr : {0.3f, 0.55f})
                painter.fill(
                    Bounds::around(o, r * rr + 0.02f),
                    [&](Vec2 p) { return sdf::ring(p, o, r * rr, 0.012f); }, ink.withAlpha(0.85f));
            break;
        case SpinnerEmblem::Dots:
            for (int i = 0; i < 6; ++i) {
                float a = -kPi / 2 + i * kPi / 3;
                Vec2 c = Vec2{std::cos(a), std::sin(a)} * (r * 0.5f);
                float dr = r * 0.12f;
                painter.fill(
                    Bounds::around(c, dr), [&](Vec2 p) { return sdf::circle(p, c, dr); },
                    [&](Vec2 p, float) { return finish::dome(p, c, dr, ink); });
            }
            break;
    }
}

}  // namespace

// Shadow and body fill share one DistanceGrid and so follow the same edge, holes included.
// Bearings cover the body's pattern, and the emblem goes last because the centre bearing would
// hide it. The finished bitmap is returned by value.
Bitmap paintSpinner(const SpinnerDesign& design, int sizePx) {
    Bitmap bmp(sizePx, sizePx);
    Painter painter = Painter::centred(bmp);
    const Geometry g = geometryOf(design);
    const Bounds all{-1, -1, 1, 1};
    const DistanceGrid body(painter, all, BodyShape{g});
    const float px = painter.pixel();

    painter.shadow(all, body, {0.03f, 0.05f}, Color{0, 0, 0.08f, 0.34f}, 0.05f);

    painter.fillBeveled(
        all, body,
        [&](Vec2 p, float d) {
            Color c = bodyColor(design, g, p, px);
            // A machined groove just inside the outline.
            float groove = std::fabs(d + 0.045f) - 0.004f;
            return mix(c, shade(c, -0.3f), std::clamp(0.5f - groove / px, 0.0f, 1.0f));
        },
        Bevel{0.08f, 0.42f, 0.011f, -0.4f});

    for (int i = 0; i < g.lobes; ++i)
        paintBearing(painter, design, g.lobe[i], g.bearingRadius, false);
    paintBearing(painter, design, {0, 0}, g.capRadius, true);
    paintEmblem(painter, design, g.capRadius);
    return bmp;
}

// Out-of-range indices give the nearest design: -3 paints the first and 30 the last. A card number
// must have 1 taken off first.
Bitmap paintSpinnerDesign(int index0, int sizePx) {
    int i = std::clamp(index0, 0, kSpinnerDesignCount - 1);
    return paintSpinner(spinnerDesigns()[static_cast<size_t>(i)], sizePx);
}

// Pure white with varying alpha, so a tint gives its colour unchanged. The ring's 0.88 repeats
// kSpinnerOutlineRadius as a plain number; change both together or the halo leaves the outline.
Bitmap paintBodyHalo(int sizePx) {
    Bitmap bmp(sizePx, sizePx);
    Painter painter = Painter::centred(bmp);
    const Vec2 o{0, 0};
    // A faint disc and a brighter soft ring at the spinner's outline.
    painter.soft(
        {-1, -1, 1, 1}, [&](Vec2 p) { return sdf::circle(p, o, 0.8f); }, Color{1, 1, 1, 0.16f},
        0.12f);
    painter.soft(
        {-1, -1, 1, 1}, [&](Vec2 p) { return sdf::ring(p, o, 0.88f, 0.015f); },
        Color{1, 1, 1, 0.6f}, 0.07f);
    return bmp;
}

// The ring sits at 0.84, just inside the spinner's outline radius, and its alpha of 0.95 against
// the halo's 0.6 gives it the weight. The glow goes down first so the ring keeps its edge.
Bitmap paintPlayerMarker(int sizePx) {
    Bitmap bmp(sizePx, sizePx);
    Painter painter = Painter::centred(bmp);
    const Vec2 o{0, 0};
    painter.soft(
        {-1, -1, 1, 1}, [&](Vec2 p) { return sdf::circle(p, o, 0.7f); }, Color{1, 1, 1, 0.3f},
        0.3f);
    painter.soft(
        {-1, -1, 1, 1}, [&](Vec2 p) { return sdf::ring(p, o, 0.84f, 0.05f); },
        Color{1, 1, 1, 0.95f}, 0.05f);
    return bmp;
}

}  // namespace content
