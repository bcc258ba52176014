// A short message at the bottom of a screen that tells the player what a
// button did where nothing else shows it ("Game link copied"). It pops in,
// stays a moment and goes; a new message replaces the one showing.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/ui/graphic.h"

namespace platform {
class GameObject;
}

namespace game {

class Toast final : public platform::Behaviour<Toast> {
  public:
    static constexpr float kShownSeconds = 2.0f;

    // The panel that shows and hides; the label on it.
    platform::Ref<platform::GameObject> panel;
    platform::Ref<platform::Text> label;

    void show(const std::string& text);
    bool showing() const;

    void awake() override;
    void remapRefs(const platform::CloneMap& map) override;

  private:
    void hide();
};

}  // namespace game
