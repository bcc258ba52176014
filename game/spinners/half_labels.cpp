#include "game/spinners/half_labels.h"

#include <cmath>
#include <vector>

#include "game/match/game_manager.h"
#include "game/spinners/player_controller.h"
#include "platform/core/game_object.h"
#include "platform/render/text_label.h"
#include "platform/ui/input_field.h"

namespace game {

namespace {

// A bold glyph is about this wide for each unit of line height; generous,
// so labels part a little before their ink would touch.
constexpr float kAdvancePerLine = 0.62f;

platform::TextLabel* labelOf(const platform::Ref<platform::GameObject>& obj) {
    platform::GameObject* o = obj.get();
    return o ? o->getComponent<platform::TextLabel>() : nullptr;
}

const playerController* half(const platform::Ref<platform::GameObject>& body) {
    const platform::GameObject* b = body.get();
    return b ? b->getComponent<playerController>() : nullptr;
}

// Whether `box` is clear of every shown label of the halves before `index`.
bool clearOfEarlierHalves(const LabelBox& box,
                          const std::vector<platform::Ref<platform::GameObject>>& bodies,
                          size_t index) {
    // For the first body the loop does not run, so its labels are always clear. A body's own name
    // and mass are never tested against each other.
    for (size_t j = 0; j < index; ++j) {
        const playerController* other = half(bodies[j]);
        if (!other) continue;
        for (const auto* label : {&other->playerNameTxtObj, &other->playerMassTxtObj}) {
            const platform::TextLabel* t = labelOf(*label);
            LabelBox b;
            if (t && t->enabled() && labelBox(*label->get(), b) && box.overlaps(b)) return false;
        }
    }
    return true;
}

}  // namespace

// Boxes that only touch do not overlap: with half widths 2 and 3 and centres 5 apart, 5 < 5 is
// false.
bool LabelBox::overlaps(const LabelBox& o) const {
    return std::fabs(centre.x - o.centre.x) < half.x + o.half.x &&
           std::fabs(centre.y - o.centre.y) < half.y + o.half.y;
}

bool labelBox(const platform::GameObject& label, LabelBox& out) {
    const auto* text = label.getComponent<platform::TextLabel>();
    if (!text || text->text.empty()) return false;
    // The absolute value keeps the height positive when the label is mirrored by a negative scale.
    const float line = text->lineHeight * std::fabs(label.transform().lossyScale().y);
    // Counts characters rather than bytes, so accented names are not taken for wider ones. Five
    // characters at line height 1 come to 3.1 units.
    const float width = line * kAdvancePerLine * platform::utf8Length(text->text);
    const platform::Vec3 p = label.transform().position();
    out = {{p.x, p.y}, {width / 2, line / 2}};
    return true;
}

void HalfLabels::update() {
    GameManager* match = GameManager::mee.get();
    if (!match) return;
    const auto& bodies = match->myPlayerList;
    for (size_t i = 0; i < bodies.size(); ++i) {
        const playerController* own = half(bodies[i]);
        if (!own) continue;
        for (const auto* label : {&own->playerNameTxtObj, &own->playerMassTxtObj}) {
            platform::TextLabel* shown = labelOf(*label);
            // A label without text is left as it is.
            if (!shown || shown->text.empty()) continue;
            // Nothing comes before the main body: its labels are not measured.
            bool clear = true;
            if (i > 0) {
                LabelBox box;
                labelBox(*label->get(), box);
                clear = clearOfEarlierHalves(box, bodies, i);
            }
            if (shown->enabled() != clear) shown->setEnabled(clear);
        }
    }
}

}  // namespace game
