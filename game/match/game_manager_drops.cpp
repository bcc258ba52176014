// Death drops: an eaten body bursts into dropped dots, more for a bigger
// body, up to the match's cap.
#include "game/match/food_pickup_type2.h"
#include "game/match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/pool.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"

namespace game {

void GameManager::generateFoodForDie(platform::GameObject& obj) {
    // Single precision on purpose: 0.15 x 5 x 10 must truncate to 7.
    const float product =
        obj.transform().localScale().x * 5.0f * static_cast<float>(maxFoodToGenerateAtDie);
    int count = static_cast<int>(product);
    if (count > maxFoodToGenerateAtDie) count = maxFoodToGenerateAtDie;
    generateFoodCount = count;
    if (count <= 0) return;
    auto* pool = world().findService<platform::ObjectPool>();
    if (!pool) return;
    for (int i = 0; i < count; ++i) {
        platform::GameObject* dot = pool->take(foodPickUpType2::kPoolItem);
        if (!dot) return;
        if (!dotSprites.empty())
            if (auto* renderer = dot->getComponent<platform::SpriteRenderer>())
                renderer->sprite =
                    dotSprites[world().random().range(0, static_cast<int>(dotSprites.size()))];
        if (auto* mover = dot->getComponent<foodPickUpType2>()) mover->setPosition(obj);
    }
}

}  // namespace game
