// Draws a sprite at its object's place in the world, tinted, rotated with
// the object and sized by its world scale. Lower sortingOrder draws first;
// equal orders draw in a stable order (creation order of the renderers).
#pragma once

#include "platform/core/colorable.h"
#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace platform {

class SpriteRenderer final : public Behaviour<SpriteRenderer>, public Colorable {
  public:
    Sprite sprite;
    Color tint;
    int sortingOrder = 0;

    Color color() const override { return tint; }
    void setColor(Color c) override { tint = c; }
};

}  // namespace platform
