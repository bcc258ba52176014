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

void place(platform::GameObject* label, float bodyScale, float offsetY) {
    if (!label || bodyScale <= 0) return;
    const float s = labelWorldScale(bodyScale) / bodyScale;
    label->transform().setLocalScale({s, s, 1});
    platform::Vec3 p = label->transform().localPosition();
    p.y = offsetY;
    label->transform().setLocalPosition(p);
}

}  // namespace

void keepLabelsReadable(platform::GameObject* nameLabel, platform::GameObject* massLabel,
                        float bodyScale) {
    // Offsets are in the body's local units, where the body's radius is 2.
    place(nameLabel, bodyScale, 0.35f * labelWorldScale(bodyScale) / std::max(bodyScale, 1e-3f));
    place(massLabel, bodyScale, -0.3f * labelWorldScale(bodyScale) / std::max(bodyScale, 1e-3f));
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
