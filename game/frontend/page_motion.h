// The moves every menu page is made of: entrances (an element slides in from
// off its place, or grows in from nothing) and the "unusable" look of a
// button. Pages describe their entrances as tables of these steps, so the
// timing of a page reads in one place.
#pragma once

#include "platform/core/easing.h"
#include "platform/core/entity.h"
#include "platform/core/math.h"

namespace platform {
class GameObject;
}

namespace game {

enum class Entrance {
    SlideFromX,  // move from local x = from to where it stands
    SlideFromY,  // move from local y = from
    GrowIn,      // scale from x = y = 0
};

struct EntranceStep {
    Entrance kind;
    float from;  // the start coordinate of the slides; unused by GrowIn
    float duration;
    float delay;
    platform::Ease ease;
};

// Starts one step on `element`; a missing element is skipped.
void playEntrance(platform::GameObject* element, const EntranceStep& step);
// Stops the element's tweens first; a GrowIn also sets the element's scale
// to `restScale` before it grows from nothing to there.
void replayEntrance(platform::GameObject* element, const EntranceStep& step,
                    platform::Vec3 restScale = platform::Vec3::one());
// The panel of a popup: stopped, set to its place (0, 0, 0), then sprung in
// from 1000 units below over 0.5 s.
void slideInPanel(platform::GameObject* panel);

// Interactable at full white, or not interactable and dimmed to alpha 122.
void setButtonUsable(platform::GameObject* button, bool usable);
bool buttonUsable(const platform::GameObject* button);

void setShown(platform::GameObject* obj, bool shown);

}  // namespace game
