// Makes a body's text label fade with its spinner sprite. An eaten bot
// fades its sprites only, so without this its name and mass would hang in
// the air, fully drawn, until it respawns.
#pragma once

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/math.h"

namespace platform {
class GameObject;
class SpriteRenderer;
class TextLabel;
}  // namespace platform

namespace game::ingame {

class LabelFade final : public platform::Behaviour<LabelFade> {
  public:
    // The sprite whose alpha the label takes, fill and outline alike.
    platform::Ref<platform::GameObject> source;

    void start() override;
    void update() override;
    void remapRefs(const platform::CloneMap& map) override;

  private:
    // What update reads, found once per source: an object's components
    // are never taken off, and a new one goes after the others, so the
    // first of a kind stays the first for the object's life. So the two
    // live exactly as long as their objects: the label as long as this
    // component, the sprite as long as `foundFor_` does, and plain pointers
    // spare every frame two handle checks per label.
    platform::Ref<platform::GameObject> foundFor_;
    platform::SpriteRenderer* sprite_ = nullptr;
    platform::TextLabel* label_ = nullptr;
    float fillAlpha_ = 1;
    float outlineAlpha_ = 1;
};

}  // namespace game::ingame
