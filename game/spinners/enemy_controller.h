// One bot: a spinning top that chases the nearest lighter body in reach, or
// else the nearest food, straight and re-aimed every step. When eaten it
// fades out and comes back half a second later somewhere else, small again
// and with the next name of the list, so the roster never shrinks.
#pragma once

#include "game/spinners/spinner_body.h"
#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/physics/collider2d.h"

namespace platform {
class GameObject;
}

namespace game {

class enemyController final : public platform::Behaviour<enemyController, SpinnerBody> {
  public:
    platform::LayerMask playerMask = 0;
    platform::LayerMask foodMask = 0;
    float maxScale = 1.5f;
    int foodRegionMultiplier = 7;
    bool isReadyToMove = false;
    platform::Ref<platform::GameObject> nearEnemyObj;
    platform::Ref<platform::GameObject> nearFoodObj;
    float enemyRegion = 10;
    // Drawn at every respawn: the mass, in [respawnMassMin, respawnMassMax);
    // the reach, in [regionMin, regionMax) in online mode, else fixedRegion.
    int respawnMassMin = 0;
    int respawnMassMax = 12;
    int regionMin = 8;
    int regionMax = 13;
    float fixedRegion = 8;

    void resetEnemy();
    // Room for a name of `length` bytes, so that a respawn's name is written
    // into the buffers the bot has.
    void makeRoomForNames(size_t length);
    void fadeOutEnemy();
    void removeNearObj();
    void GetClosestObject();
    void moveEnemyPlayer();

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void onTriggerEnter2D(platform::Collider2D& other) override;
    void onTriggerStay2D(platform::Collider2D& other) override;
    void onCollisionEnter2D(platform::Collider2D& other) override;
    void remapRefs(const platform::CloneMap& map) override;

  private:
    void eatDot(platform::GameObject& dot) override;
    bool eatBody(platform::GameObject& body) override;
    void afterMeal() override;

    void setReadyToMove();
    void collectCoin(platform::GameObject& obj);
    void onPickupTouched(platform::GameObject& other);
    void clearTargetIf(const platform::GameObject& touched);
    void applyScale();

    // The size and speed limits the scene built the bot with; every respawn
    // starts from them again.
    struct Limits {
        float minScale, maxScale, maxSpeed, minSpeed;
    };
    Limits built_{minScale, maxScale, maxSpeed, minSpeed};
};

}  // namespace game
