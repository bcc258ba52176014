// UI elements that draw: images and text. Both tint with a colour (which the
// tween service can fade) and may catch pointer presses.
#pragma once

#include <string>

#include "platform/core/colorable.h"
#include "platform/core/component.h"
#include "platform/render/font.h"
#include "platform/render/sprite.h"

namespace platform {

class Graphic : public Component, public Colorable {
  public:
    Color tint{1, 1, 1, 1};
    // Whether a press on this element's rectangle lands on it.
    bool raycastTarget = true;

    Color color() const override { return tint; }
    void setColor(Color c) override { tint = c; }
};

class Image final : public Behaviour<Image, Graphic> {
  public:
    Sprite sprite;  // none: a plain rectangle of the tint colour
    bool preserveAspect = false;
    // 0..1 of the image shown, filling from the left (progress bars).
    float fillAmount = 1;
};

class Text final : public Behaviour<Text, Graphic> {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 36;  // canvas units
    FontFace face = FontFace::Body;
    TextAlign alignment = TextAlign::Center;
    TextOverflow overflow = TextOverflow::Wrap;
    // Dark outline that keeps white text readable on bright backgrounds.
    bool outline = true;
    Color outlineColor{0, 0, 0, 0.6f};
};

}  // namespace platform
