/*
 * Each frame sets a label's fill and outline alpha to the values remembered at start, scaled by
 * the source sprite's alpha.
 */
#include "scenes/label_fade.h"

#include "platform/core/clone_map.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"

namespace game::ingame {

void LabelFade::start() {
    if (auto* label = gameObject().getComponent<platform::TextLabel>()) {
        fillAlpha_ = label->fill.a;
        outlineAlpha_ = label->outline.a;
    }
}

void LabelFade::update() {
    platform::GameObject* from = source.get();
    if (!from) return;
    if (!(foundFor_ == source) || !sprite_ || !label_) {
        foundFor_ = source;
        sprite_ = from->getComponent<platform::SpriteRenderer>();
        label_ = gameObject().getComponent<platform::TextLabel>();
    }
    if (!sprite_ || !label_) return;
    const float a = sprite_->tint.a;
    // Scaling the remembered alpha, not the current one, keeps frames from compounding: 0.8 under
    // a sprite at 0.5 stays 0.4, and returns to 0.8 when the sprite does.
    label_->fill = label_->fill.withAlpha(fillAlpha_ * a);
    label_->outline = label_->outline.withAlpha(outlineAlpha_ * a);
}

void LabelFade::remapRefs(const platform::CloneMap& map) {
    map.remap(source);
    // A copy finds its own.
    foundFor_.reset();
    sprite_ = nullptr;
    label_ = nullptr;
}

}  // namespace game::ingame
