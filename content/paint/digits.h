// A tiny stroke font for numbers (shop card numbers in the gallery, counts
// on icons): rounded seven-segment digits, outlined so they read on any
// background. The game's real text goes through the system font.
#pragma once

#include "content/paint/painter.h"

namespace content {

// Paints `value` (0 or more) centred on `centre`, `height` units tall.
void paintNumber(Painter& painter, int value, Vec2 centre, float height, Color fill, Color outline);

}  // namespace content
