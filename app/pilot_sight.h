// What the autoplay pilot sees: the screen as a player would read it. In
// the arena, the bodies on screen with their places, sizes and mass labels,
// and the food and pickups; in the pages, the buttons that a finger could
// press right now (shown, usable, on screen and not covered), with their
// labels. Nothing here reads a game class: only objects, tags, transforms,
// colliders and the text drawn on them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/entity.h"
#include "platform/core/math.h"

namespace platform {
class Button;
class GameObject;
class InputField;
class World;
}  // namespace platform

namespace app {

struct SeenBody {
    platform::Vec2 center;
    float radius = 0;
    int mass = 0;  // from its mass label; -1 when none is readable
    bool mine = false;
    platform::Ref<platform::GameObject> object;
};

struct SeenPickup {
    platform::Vec2 center;
    float worth = 1;  // how much a player wants it
    platform::Ref<platform::GameObject> object;
};

// A dark band beyond an arena wall, as a box in world units.
struct SeenWall {
    platform::Vec2 min, max;
};

struct ArenaSight {
    ArenaSight();  // with room for a crowded screen, so a look allocates nothing

    bool seesMe = false;
    SeenBody me;                   // the body the camera follows
    std::vector<SeenBody> others;  // every other body on screen, mine included
    std::vector<SeenPickup> pickups;
    std::vector<SeenWall> walls;  // the bands beyond the walls that are on screen
    platform::Vec2 viewHalfSize;
};

// Fills `out` (its buffers are reused) from the main camera's view.
void lookAtArena(platform::World& world, ArenaSight& out);

struct SeenButton {
    platform::Ref<platform::Button> button;
    // The names of the object and its parents, root first, lower case and
    // joined by '/': "hud/pausepopup/panel/yes". What a player tells apart
    // by where a button sits, the pilot tells apart by where it hangs.
    std::string path;
    platform::Vec2 at;  // its centre, in screen pixels
};

struct ButtonSight {
    ButtonSight();  // with room for the busiest page

    // The buttons a press at their centre would reach this frame.
    std::span<const SeenButton> buttons() const { return {slots.data(), seenCount}; }

    // Slots past `seenCount` are last frames' and keep their paths' room, so
    // that a frame seeing more buttons than the one before allocates nothing.
    std::vector<SeenButton> slots;
    size_t seenCount = 0;
    // Kept from frame to frame, so that a look allocates nothing once warm.
    std::vector<platform::Button*> candidates;
    std::vector<platform::Vec2> centres;
    std::vector<platform::GameObject*> reached;
    std::vector<platform::InputField*> fields;
};

// Fills `out` (its buffers are reused).
void lookAtButtons(platform::World& world, ButtonSight& out);

// A shown text field that a press would reach, or nullptr (`sight` lends
// its buffer).
platform::InputField* visibleTextField(platform::World& world, ButtonSight& sight,
                                       platform::Vec2& at);

// The mass written on a body: the label of a child named like a mass label,
// else a label that is a whole number; -1 when there is none.
int readMassLabel(const platform::GameObject& body);

}  // namespace app
