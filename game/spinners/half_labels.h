// Keeps the labels of the player's halves from running into each other.
// Both halves bear the player's name, so where a later half's name or mass
// would overlap a label of an earlier half (the main body first), that label
// of the later half is hidden until the halves part again: one readable set
// beats two tangled ones. The main body's labels always show, so a half
// that becomes the main body shows its own again. Sits on the object that
// holds the player's bodies.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {
class GameObject;
}

namespace game {

// A label's extent on the arena: centre and half sizes, world units.
struct LabelBox {
    platform::Vec2 centre, half;
    bool overlaps(const LabelBox& o) const;
};
// From the label's text, line height and world scale; false for a label
// without text.
bool labelBox(const platform::GameObject& label, LabelBox& out);

class HalfLabels final : public platform::Behaviour<HalfLabels> {
  public:
    void update() override;
};

}  // namespace game
