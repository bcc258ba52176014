// The start page of the menu scene. Each time "Menu" loads it decides what
// the player sees first: on the very first start its own short introduction
// with one button; later the main menu; and, after the second finished match
// and then after every five more, the spinner shop by itself.
#pragma once

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/scene_singleton.h"

namespace platform {
class GameObject;
}

namespace game {

class startPage final : public platform::Behaviour<startPage> {
  public:
    static constexpr platform::SceneSingleton<startPage> mee{};
    platform::Ref<platform::GameObject> eatObj;
    platform::Ref<platform::GameObject> bigObj;
    platform::Ref<platform::GameObject> smallObj;
    platform::Ref<platform::GameObject> conquerBtn;

    void conquerClick();

    void awake() override;
    void start() override;
};

}  // namespace game
