/*
 * Draws a number as rounded strokes, choosing the segments of each digit from a bit mask and
 * taking the nearest stroke as the digit's distance.
 */
#include "content/paint/digits.h"

#include <string>

#include "content/paint/sdf.h"

namespace content {

namespace {

// Segments a..g of a digit one unit wide and two tall, y downwards.
constexpr Vec2 kSegment[7][2] = {
    {{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {1, 2}}, {{0, 2}, {1, 2}},
    {{0, 1}, {0, 2}}, {{0, 0}, {0, 1}}, {{0, 1}, {1, 1}},
};
// Indexed by digit; bit s switches on kSegment[s], so both tables must keep the same order.
constexpr unsigned char kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                              0x6D, 0x7D, 0x07, 0x7F, 0x6F};

}  // namespace

void paintNumber(Painter& painter, int value, Vec2 centre, float height, Color fill,
                 Color outline) {
    // Negative values become 0, so the text holds only digits and the table index stays within
    // 0..9.
    const std::string text = std::to_string(value < 0 ? 0 : value);
    const float unit = height / 2.6f;  // the strokes' round ends need room
    const float stroke = unit * 0.2f;
    const float advance = unit * 1.55f;
    // The last digit adds its own width, not a full advance: at height 26, two digits take 15.5 +
    // 10 = 25.5.
    const float width = advance * (text.size() - 1) + unit;
    const Vec2 origin = centre - Vec2{width / 2, unit};

    auto digitShape = [&](size_t i, float thickness) {
        unsigned char mask = kDigitSegments[text[i] - '0'];
        Vec2 at = origin + Vec2{advance * i, 0};
        // Captures by copy, because the shape outlives this call's locals.
        return [=](Vec2 p) {
            float d = 1e9f;
            for (int s = 0; s < 7; ++s)
                if (mask & (1 << s))
                    d = std::min(d, sdf::capsule(p, at + kSegment[s][0] * unit,
                                                 at + kSegment[s][1] * unit, thickness));
            return d;
        };
    };
    const float pad = stroke * 3;
    const Bounds box{origin.x - pad, origin.y - pad, origin.x + width + pad,
                     origin.y + 2 * unit + pad};
    // Every outline is painted before any fill, so a digit's outline cannot cover its neighbour's
    // face.
    for (size_t i = 0; i < text.size(); ++i)
        painter.fill(box, digitShape(i, stroke * 2), outline);
    for (size_t i = 0; i < text.size(); ++i)
        painter.fill(box, digitShape(i, stroke), fill);
}

}  // namespace content
