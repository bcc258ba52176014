// The arena floor: the background colours a match picks from, and a faint
// grid tile laid over the floor so that motion reads where no dot is near.
// The colours are deep and calm so that white labels and bright dots stand
// out on every one of them.
#pragma once

#include <array>

#include "platform/render/bitmap.h"

namespace content {

constexpr int kArenaColorCount = 8;
const std::array<platform::Color, kArenaColorCount>& arenaBackgroundColors();

// A square tile that repeats seamlessly: thin white lines of low alpha along
// its top and left edges.
platform::Bitmap paintGridTile(int sizePx);

}  // namespace content
