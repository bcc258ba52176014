/*
 * Shows a message on a panel and hides it again through a delayed call that each show restarts.
 */
#include "game/frontend/toast.h"

#include "platform/core/clone_map.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace game {

void Toast::awake() {
    hide();
}

void Toast::show(const std::string& text) {
    platform::GameObject* p = panel.get();
    if (!p) return;
    if (platform::Text* t = label.get()) t->text = text;
    p->setActive(true);
    auto& tweens = world().tweens();
    tweens.stopAll(*p);
    // A pop cut short would leave a smaller scale, and scaleFrom ends at the scale it finds.
    p->transform().setLocalScale({1, 1, 1});
    tweens.scaleFrom(*p, {0.6f, 0.6f, 1}, 0.25f).ease(platform::Ease::OutBack);
    // Without this, the hide of an earlier message would still fire: a text shown 1.5 s after it
    // would vanish after 0.5 s.
    cancelInvoke("hide");
    invoke("hide", kShownSeconds, [this] { hide(); });
}

bool Toast::showing() const {
    const platform::GameObject* p = panel.get();
    return p && p->activeSelf();
}

void Toast::hide() {
    if (platform::GameObject* p = panel.get()) p->setActive(false);
}

void Toast::remapRefs(const platform::CloneMap& map) {
    map.remap(panel);
    map.remap(label);
}

}  // namespace game
