// What a player body touches: dots and dropped dots (+1), coins (25 for the
// saved balance), boosters (a faster spin), bots (the heavier eats the
// lighter for +5; equal masses eat neither) and the player's other body,
// which it absorbs after enough contact.
#include "game/audio/audio_clip_manager.h"
#include "game/audio/haptics.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "game/match/tags.h"
#include "game/pickups/coin_controller.h"
#include "game/pickups/food_pickup.h"
#include "game/pickups/speed_booster.h"
#include "game/progress/coins_label.h"
#include "game/progress/store_manager.h"
#include "game/spinners/enemy_controller.h"
#include "game/spinners/player_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/pool.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

// Returned by reference, so an object without a renderer gets a static empty sprite that outlives
// the call, where a local would dangle.
const platform::Sprite& spriteOf(const platform::GameObject& obj) {
    static const platform::Sprite kNone;
    auto* renderer = obj.getComponent<platform::SpriteRenderer>();
    return renderer ? renderer->sprite : kNone;
}

}  // namespace

void playerController::onTriggerEnter2D(platform::Collider2D& other) {
    onPickupTouched(other.gameObject());
}

// Repeats the enter handling while the touch lasts, so an item refused at first, as when
// readyToEat finds no GameManager, is tried again.
void playerController::onTriggerStay2D(platform::Collider2D& other) {
    onPickupTouched(other.gameObject());
}

void playerController::onPickupTouched(platform::GameObject& other) {
    // An item eaten earlier in this step is hidden already; touching it
    // again must not count twice. A body eaten earlier in this step eats
    // nothing more.
    if (!other.activeInHierarchy() || gameObject().isDestroyPending()) return;
    if (other.compareTag(kTagFood) || other.compareTag(kTagFoodType2)) {
        changeScaleNSpeed(1, other);
    } else if (boosterKind(other.tag) > 0) {
        platform::log::game("----- collectSpeedBooster={}", other.tag);
        collectSpeedBooster(other);
    } else if (other.compareTag(kTagCoin)) {
        collectCoin(other);
    }
}

void playerController::onCollisionEnter2D(platform::Collider2D& other) {
    platform::GameObject& body = other.gameObject();
    if (gameObject().isDestroyPending()) return;
    if (body.compareTag(kTagEnemy))
        changeScaleNSpeed(5, body);
    else if (body.compareTag(kTagPlayer))
        mergeStep(body, false);
}

// Lasting contact goes on counting toward a merge, while a bot is handled here only in
// onCollisionEnter2D: one touch, one +5 at most.
void playerController::onCollisionStay2D(platform::Collider2D& other) {
    if (other.gameObject().compareTag(kTagPlayer)) mergeStep(other.gameObject(), true);
}

// Both halves may get the contact, but only the one with the lower playerID counts and absorbs, so
// they cannot swallow each other; equal ids never merge. Each accepted enter or stay call adds one
// to collisionCount, and the call that reaches splitCombineCount merges: with 3, two calls only
// count and the third adds the masses, 12 and 9 giving 21.
void playerController::mergeStep(platform::GameObject& other, bool continuing) {
    auto* b = other.getComponent<playerController>();
    GameManager* match = GameManager::mee.get();
    // A body that merged away earlier in this step is gone already.
    if (!b || !match || other.isDestroyPending() || gameObject().isDestroyPending()) return;
    if (collisionCount >= match->splitCombineCount || playerID >= b->playerID) return;
    collisionCount += 1;
    if (collisionCount != match->splitCombineCount) return;
    if (continuing) platform::log::game("masses={}::::{}", mass, b->mass);
    mass += b->mass;
    MatchSession::of(world()).myPlayerMass = mass;
    setPlayerMass();
    platform::log::gameError("same player collision enter increment mass");
    setScaleValue();
    // Off the list before the destroy, which takes effect later, so isMainBody and the list size
    // checks no longer see the absorbed half.
    std::erase(match->myPlayerList, platform::Ref<platform::GameObject>(&other));
    world().destroy(other);
    match->mergesCount += 1;
    // Back to zero so that another half can be absorbed, and so that a body that is not the main
    // one drifts again in fixedUpdate.
    collisionCount = 0;
    if (match->myPlayerList.empty()) match->showResultPage(nullptr);
}

// Gate for the whole meal: eatBody, eatDot and afterMeal dereference GameManager::mee unchecked
// and rely on this having returned true.
bool playerController::readyToEat() {
    if (!GameManager::mee) return false;
    if (AudioClipManager* audio = AudioClipManager::Instance())
        audio->Play(static_cast<int>(InGameSounds::Accelerate));
    return true;
}

// False stops setPlayerValues before afterMeal, and comes only from a bot without an
// enemyController. Equal masses take neither branch but still answer true. The gain is a flat 5,
// not the loser's mass: 12 against a bot of 10 becomes 17, while 10 against 12 leaves the bot at
// 17.
bool playerController::eatBody(platform::GameObject& obj) {
    if (!obj.compareTag(kTagEnemy)) return true;
    GameManager& match = *GameManager::mee;
    auto* x = obj.getComponent<enemyController>();
    if (!x) return false;
    x->removeNearObj();
    if (x->mass < mass) {
        mass += 5;
        setPlayerMass();
        MatchSession::of(world()).myPlayerMass = mass;
        match.setCamearaSize();
        match.enemiesKilledCount += 1;
        setScaleValue();
        match.generateFoodForDie(obj);
        x->fadeOutEnemy();
        buzz(world(), Buzz::BotEaten);
    } else if (mass < x->mass) {
        buzz(world(), Buzz::BodyEaten);
        x->mass += 5;
        x->setPlayerMass();
        x->setScaleValue();
        match.generateFoodForDie(gameObject());
        if (match.myPlayerList.size() > 1) {
            std::erase(match.myPlayerList, platform::Ref<platform::GameObject>(&gameObject()));
            // Off at once, so the body touches nothing else before it goes
            // at the end of the frame.
            if (auto* collider = gameObject().getComponent<platform::Collider2D>())
                collider->setEnabled(false);
            world().destroy(gameObject());
        } else {
            match.eatenByName = x->playerName;
            match.eatenByMass = x->mass;
            match.eatenBy = &obj;
            match.showResultPage(&gameObject());
        }
    }
    MatchSession::of(world()).myPlayerMass = mass;
    match.setCamearaSize();
    return true;
}

void playerController::eatDot(platform::GameObject& obj) {
    GameManager& match = *GameManager::mee;
    const bool isDot = obj.compareTag(kTagFood);
    // Hidden first: onPickupTouched skips inactive objects, so a second touch in the same step, by
    // this or another half, adds nothing.
    obj.setActive(false);
    // Dropped dots fly into the eater too: they go through the same steps
    // as a dot up to the scale, and the launch is one of them.
    setFoodPickup(obj, spriteOf(obj));
    mass += 1;
    MatchSession::of(world()).myPlayerMass = mass;
    setPlayerMass();
    match.setCamearaSize();
    setScaleValue();
    transform().setLocalScale(defalutScaleValue);
    if (isDot) {
        if (auto* dot = obj.getComponent<foodPickUp>()) dot->pickedUp();
    } else if (auto* pool = world().findService<platform::ObjectPool>()) {
        pool->give(obj);
    }
}

// The button shows only for a single body that has grown to splitScaleValue. Both this test and
// the speed read defalutScaleValue, so setScaleValue must have run during the meal.
void playerController::afterMeal() {
    GameManager& match = *GameManager::mee;
    transform().setLocalScale(defalutScaleValue);
    if (platform::GameObject* button = match.splitBtn.get())
        button->setActive(defalutScaleValue >= match.splitScaleValue &&
                          match.myPlayerList.size() == 1);
    setSpeedValue();
}

// Credits the balance even without a match; the counter and the label need one. The label reads
// the balance back after the addition: with the default coinValue a balance of 100 shows as 125,
// while a match count of 0 becomes 25.
void playerController::collectCoin(platform::GameObject& obj) {
    obj.setActive(false);
    StoreManager::AddCoins(coinValue);
    GameManager* match = GameManager::mee.get();
    if (!match) return;
    match->coinsCollectedCount += coinValue;
    if (platform::Text* label = match->myCoinsTxt.get())
        label->text = coinsLabel(StoreManager::GetCoins());
    if (auto* coin = obj.getComponent<coinController>()) coin->pickedUp();
}

void playerController::setFoodPickup(platform::GameObject& obj, const platform::Sprite& spriteImg) {
    if (GameManager* match = GameManager::mee.get())
        match->launchDummyPlayer(obj, spriteImg, gameObject());
}

// Only a body with another half beside it is destroyed; the last one is handed to the result page
// instead.
void playerController::destroyThisPlayer() {
    GameManager* match = GameManager::mee.get();
    if (!match) return;
    if (match->myPlayerList.size() > 1) {
        std::erase(match->myPlayerList, platform::Ref<platform::GameObject>(&gameObject()));
        world().destroy(gameObject());
        platform::log::game("destroy player::");
    } else {
        platform::log::game("destroy player count == 1::");
        match->showResultPage(&gameObject());
    }
}

}  // namespace game
