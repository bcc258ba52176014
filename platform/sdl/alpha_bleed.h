// Colour for the invisible pixels of a texture.
//
// Painted bitmaps leave fully transparent pixels black. Linear filtering
// mixes a visible edge pixel with its transparent neighbours, and with
// straight alpha that pulls the edge towards black: a dark fringe around
// every sprite drawn smaller or larger than its size. Giving transparent
// pixels the colour of their visible neighbours removes the fringe and
// leaves what is drawn at full size unchanged.
#pragma once

#include "platform/render/bitmap.h"

namespace platform {

// Spreads colour into transparent pixels next to visible ones, `passes`
// pixels deep; alpha stays as it is.
void bleedIntoTransparent(Bitmap& bitmap, int passes = 2);

}  // namespace platform
