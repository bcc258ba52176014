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
    platform::SpriteRenderer* sprite = sprite_.get();
    platform::TextLabel* label = label_.get();
    if (!sprite || !label) return;
    const float a = sprite->tint.a;
    label->fill = label->fill.withAlpha(fillAlpha_ * a);
    label->outline = label->outline.withAlpha(outlineAlpha_ * a);
}

void LabelFade::remapRefs(const platform::CloneMap& map) {
    map.remap(source);
    // A copy finds its own.
    foundFor_.reset();
}

}  // namespace game::ingame
