#include "game/spinners/body_labels.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/text_label.h"

namespace game {

namespace {

// World height of a label line relative to its line height at scale 1:
// about a phone-readable size for small bodies, growing with the root of
// the body's scale for big ones.
float labelWorldScale(float bodyScale) {
    return std::max(0.8f, std::sqrt(std::max(bodyScale, 0.0f)) * 1.2f);
}

// Inline: two labels of every body, every frame.
[[gnu::always_inline]] inline void place(platform::GameObject* label, float scale, float offsetY) {
    if (!label) return;
    label->transform().setLocalScale({scale, scale, 1});
    platform::Vec3 p = label->transform().localPosition();
    p.y = offsetY;
    label->transform().setLocalPosition(p);
}

}  // namespace

void keepLabelsReadable(platform::GameObject* nameLabel, platform::GameObject* massLabel,
                        float bodyScale, LabelPlacement& placement) {
    if (bodyScale <= 0) return;
    // Not equal to itself when not a number: worked out every time, then.
    if (!placement.known || !(placement.bodyScale == bodyScale)) {
        const float world = labelWorldScale(bodyScale);
        // Offsets are in the body's local units, where the body's radius is 2.
        placement = {true, bodyScale, world / bodyScale, 0.35f * world / std::max(bodyScale, 1e-3f),
                     -0.3f * world / std::max(bodyScale, 1e-3f)};
    }
    place(nameLabel, placement.labelScale, placement.nameY);
    place(massLabel, placement.labelScale, placement.massY);
}

void setLabelText(platform::GameObject* label, const std::string& text) {
    if (!label) return;
    if (auto* shown = label->getComponent<platform::TextLabel>()) shown->text = text;
}

void reserveLabelText(platform::GameObject* label, size_t length) {
    if (!label) return;
    if (auto* shown = label->getComponent<platform::TextLabel>()) shown->text.reserve(length);
}

}  // namespace game
