// Text drawn in the world (a body's name and mass), centred on its object,
// with an outline so it reads on any background and over any sprite.
#pragma once

#include <string>

#include "platform/core/colorable.h"
#include "platform/core/component.h"
#include "platform/render/font.h"

namespace platform {

class TextLabel final : public Behaviour<TextLabel>, public Colorable {
  public:
    std::string text;
    // Height of a line in world units at scale 1; it grows with the object.
    float lineHeight = 0.5f;
    Color fill = Color{1, 1, 1, 1};
    Color outline = Color{0, 0, 0, 0.75f};
    FontFace face = FontFace::BodyBold;
    int sortingOrder = 100;

    Color color() const override { return fill; }
    void setColor(Color c) override { fill = c; }
};

}  // namespace platform
