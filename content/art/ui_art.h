// The artwork of the HUD and the menus: the joystick, panels, buttons and the
// icons. Icons are white with a dark outline, so they sit on any button or
// background, and a tint or alpha from the UI still works on them.
#pragma once

#include "platform/render/bitmap.h"

namespace content {

platform::Bitmap paintJoystickBase(int sizePx);
platform::Bitmap paintJoystickKnob(int sizePx);

// A rounded panel painted at its final size: the fill colour (its alpha
// makes the HUD's see-through panels) with a thin lighter border.
platform::Bitmap paintPanel(int widthPx, int heightPx, int cornerPx, platform::Color fill);
// A rounded button face with a darker lip below and a gloss band above.
platform::Bitmap paintButton(int widthPx, int heightPx, platform::Color color);

enum class Icon { ArrowLeft, ArrowRight, Tick, SoundOn, SoundOff, Pause, Lock };
platform::Bitmap paintIcon(Icon icon, int sizePx);

}  // namespace content
