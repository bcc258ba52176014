// One bot: a spinning top that chases the nearest lighter body in reach, or
// else the nearest food, straight and re-aimed every step. When eaten it
// fades out and comes back half a second later somewhere else, small again
// and with the next name of the list, so the roster never shrinks.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/physics/collider2d.h"

namespace platform {
class GameObject;
}

namespace game {

class enemyController : public platform::Behaviour<enemyController> {
  public:
    platform::LayerMask playerMask = 0;
    platform::LayerMask foodMask = 0;
    int mass = 0;
    float speedValue = 0;
    float defalutScaleValue = 0;
    float minScale = 0.15f;
    float maxScale = 1.5f;
    float maxSpeed = 6;
    float minSpeed = 1;
    int foodRegionMultiplier = 7;
    int speedOfFidget = 0;
    bool setFidgetToNormalSpeed = false;
    platform::Ref<platform::GameObject> playerNameTxtObj;
    platform::Ref<platform::GameObject> playerMassTxtObj;
    std::string playerName;
    bool isReadyToMove = false;
    platform::Ref<platform::GameObject> nearEnemyObj;
    platform::Ref<platform::GameObject> nearFoodObj;
    float enemyRegion = 10;

    void resetEnemy();
    void fadeOutEnemy();
    void removeNearObj();
    void GetClosestObject();
    void moveEnemyPlayer();
    void setScaleValue();
    void setPlayerMass();
    void setPlayerName();

    void changeScaleNSpeed(int massValue, platform::GameObject& obj);
    void setPlayerValues(int massValue, platform::GameObject& obj);

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onDestroy() override;
    void onTriggerEnter2D(platform::Collider2D& other) override;
    void onTriggerStay2D(platform::Collider2D& other) override;
    void onCollisionEnter2D(platform::Collider2D& other) override;
    void remapRefs(const platform::CloneMap& map) override;

  private:
    void setReadyToMove();
    void resetFidgetSpeed();
    void collectSpeedBooster(platform::GameObject& obj);
    void collectCoin(platform::GameObject& obj);
    void onPickupTouched(platform::GameObject& other);
    void clearTargetIf(const platform::GameObject& touched);
    void applyScale();
    void setSpinRate(int rate);
};

}  // namespace game
