// A generator of food dots: each call clones one of its templates at a
// random point of its own rectangle, keeping clear of the player's latest
// body. A match does not call it by itself; it is a tool for scene authors.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/math.h"
#include "platform/core/scene_singleton.h"

namespace platform {
class GameObject;
}

namespace game {

class FoodSpawn final : public platform::Behaviour<FoodSpawn> {
  public:
    std::vector<platform::Ref<platform::GameObject>> _foodTemplateArray;
    platform::Vec2 Min;
    platform::Vec2 Max;
    static constexpr platform::SceneSingleton<FoodSpawn> mee{};
    std::vector<platform::Ref<platform::GameObject>> foodList;

    void GenerateFood();

    void awake() override;

  private:
    platform::Vec3 myFoodPos;
    int loopCheckCount = 0;
    int foodIndex = 0;
};

}  // namespace game
