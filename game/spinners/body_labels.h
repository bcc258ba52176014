// Keeps a body's name and mass labels readable at every size: the labels
// are children of the body (so they follow it), and their own scale undoes
// most of the body's, leaving text that grows only gently with the body.
#pragma once

#include <cstddef>
#include <string>

namespace platform {
class GameObject;
}

namespace game {

// Where the labels go at one body scale. A body keeps its scale for many
// frames between meals, and its labels are placed every frame: the square
// root and the divisions are worked out again only when the scale changed.
struct LabelPlacement {
    bool known = false;
    float bodyScale = 0;  // what the rest was worked out for
    float labelScale = 0, nameY = 0, massY = 0;
};

void keepLabelsReadable(platform::GameObject* nameLabel, platform::GameObject* massLabel,
                        float bodyScale, LabelPlacement& placement);

// Shows `text` on a label; a missing label (or one without text) is skipped.
void setLabelText(platform::GameObject* label, const std::string& text);
// Room for a text of `length` bytes, so that setting one costs no allocation.
void reserveLabelText(platform::GameObject* label, size_t length);

}  // namespace game
