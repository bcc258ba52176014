// What a bot eats: dots and dropped dots (+1), lighter bots (+5), boosters
// (a faster spin) and coins (taken away, credited to nobody). Contacts with
// player bodies are resolved on the player's side alone.
#include "game/match/game_manager.h"
#include "game/match/tags.h"
#include "game/pickups/coin_controller.h"
#include "game/pickups/food_pickup.h"
#include "game/pickups/speed_booster.h"
#include "game/spinners/enemy_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/pool.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace game {

void enemyController::onTriggerEnter2D(platform::Collider2D& other) {
    onPickupTouched(other.gameObject());
}

void enemyController::onTriggerStay2D(platform::Collider2D& other) {
    onPickupTouched(other.gameObject());
}

void enemyController::clearTargetIf(const platform::GameObject& touched) {
    if (nearFoodObj.get() == &touched) removeNearObj();
}

void enemyController::onPickupTouched(platform::GameObject& other) {
    // Taken earlier in this step by someone else: it is hidden and gone.
    if (!other.activeInHierarchy()) return;
    if (other.compareTag(kTagFood) || other.compareTag(kTagFoodType2)) {
        clearTargetIf(other);
        changeScaleNSpeed(1, other);
    } else if (boosterKind(other.tag) > 0) {
        clearTargetIf(other);
        collectSpeedBooster(other);
    } else if (other.compareTag(kTagCoin)) {
        clearTargetIf(other);
        collectCoin(other);
    }
}

void enemyController::onCollisionEnter2D(platform::Collider2D& other) {
    if (other.gameObject().compareTag(kTagEnemy)) changeScaleNSpeed(5, other.gameObject());
}

void enemyController::applyScale() {
    setScaleValue();
    transform().setLocalScale(defalutScaleValue);
}

bool enemyController::eatBody(platform::GameObject& obj) {
    removeNearObj();
    auto* other = obj.getComponent<enemyController>();
    if (other && other->mass < mass) {
        mass += 5;
        setPlayerMass();
        applyScale();
        if (GameManager* match = GameManager::mee.get()) match->generateFoodForDie(obj);
        other->fadeOutEnemy();
    }
    return true;
}

void enemyController::eatDot(platform::GameObject& obj) {
    if (obj.compareTag(kTagFood)) {
        obj.setActive(false);
        mass += 1;
        setPlayerMass();
        // Tested before the bite: the bite that crosses maxScale still grows.
        if (defalutScaleValue < maxScale) applyScale();
        if (auto* dot = obj.getComponent<foodPickUp>()) dot->pickedUp();
    } else if (obj.compareTag(kTagFoodType2)) {
        obj.setActive(false);
        mass += 1;
        setPlayerMass();
        applyScale();
        if (auto* pool = world().findService<platform::ObjectPool>()) pool->give(obj);
    }
}

void enemyController::afterMeal() {
    setSpeedValue();
}

void enemyController::collectCoin(platform::GameObject& obj) {
    obj.setActive(false);
    if (auto* coin = obj.getComponent<coinController>()) coin->regenerateCoin();
}

}  // namespace game
