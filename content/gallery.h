// One sheet with every piece of the game's artwork: the 30 spinner designs,
// numbered as on the shop's cards, then the pickups and the UI icons on a few
// of the arena's background colours. For the README and for review.
#pragma once

#include "platform/render/bitmap.h"

namespace content {

platform::Bitmap paintGallery();

}  // namespace content
