/*
 * Makes one food dot per successful call by cloning a random template at a random point between
 * Min and Max. A point inside the bounds of the player's collider is rejected and another is
 * drawn, with loopCheckCount limiting the retries. Each dot made is numbered through foodIndex and
 * recorded in foodList.
 */
#include "game/pickups/food_spawn.h"

#include <string>

#include "game/spinners/player_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace game {

void FoodSpawn::awake() {
    mee.claim(*this);
}

void FoodSpawn::GenerateFood() {
    // A loop rather than the call-again of a recursive retry: the same 50
    // candidates, with no stack depth to worry about.
    while (true) {
        const int t = world().random().range(0, static_cast<int>(_foodTemplateArray.size()));
        const float x = world().random().range(Min.x, Max.x);
        const float y = world().random().range(Min.y, Max.y);
        myFoodPos = {x, y, 0};
        playerController* player = playerController::mee.get();
        // A player already marked for destruction counts as absent, and with no player or no
        // collider the candidate is accepted untested.
        platform::GameObject* playerObj =
            player && !player->gameObject().isDestroyPending() ? &player->gameObject() : nullptr;
        auto* collider = playerObj ? playerObj->getComponent<platform::Collider2D>() : nullptr;
        if (collider && collider->boundsContain(myFoodPos.xy())) {
            platform::log::game("point is inside collider");
            loopCheckCount += 1;
            if (loopCheckCount < 50) continue;
            return;
        }
        loopCheckCount = 0;
        if (_foodTemplateArray.empty() || !_foodTemplateArray[t]) return;
        // Counted only once a dot is certain, so the names run food1, food2 without gaps.
        foodIndex += 1;
        platform::GameObject& dot = world().instantiate(*_foodTemplateArray[t], myFoodPos,
                                                        transform().localEulerAngles(), nullptr);
        dot.transform().setLocalScale(0.5f);
        dot.name = "food" + std::to_string(foodIndex);
        foodList.push_back(&dot);
        return;
    }
}

}  // namespace game
