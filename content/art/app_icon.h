// The program's own icon, for the desktop entry and the web page: one of the
// shop's spinners on a rounded tile of the arena's deep blue. It is painted
// at the size asked for, like every other piece of the game's art.
#pragma once

#include "platform/render/bitmap.h"

namespace content {

platform::Bitmap paintAppIcon(int sizePx);

}  // namespace content
