// One body of the human player: a spinning top with a name and a mass
// label. The main body (element 0 of the match's body list) is steered by
// the joystick; a split copy glides out to its target, then drifts back to
// the main body until the two merge. This class also resolves everything a
// player body touches: dots, coins, boosters, bots and its other half.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/math.h"
#include "platform/core/scene_singleton.h"
#include "platform/render/sprite.h"

namespace platform {
class GameObject;
class Collider2D;
}  // namespace platform

namespace game {

class GameManager;

class playerController : public platform::Behaviour<playerController> {
  public:
    int mass = 0;
    float speedValue = 5;
    float defalutScaleValue = 0;
    float minScale = 0.15f;
    float maxSpeed = 6;
    float minSpeed = 1;
    bool readyToCollide = false;
    // The player body created last; it is not cleared when that body goes.
    static constexpr platform::SceneSingleton<playerController> mee{};
    // Its last mass, kept readable (in the world's MatchSession) after the
    // body itself is gone.
    static int meeLastMass(platform::World& world);
    int playerID = 1;
    platform::Vec3 splitTargetPos;
    int collisionCount = 0;
    int speedOfFidget = 0;
    bool setFidgetToNormalSpeed = false;
    platform::Ref<platform::GameObject> playerNameTxtObj;
    platform::Ref<platform::GameObject> playerMassTxtObj;
    std::string playerName;
    // World units per second at full deflection for each unit of speedValue.
    float fullDeflectionPace = 0.6f;

    void setPlayerMass();
    void setPlayerName();
    void setScaleValue();
    void setSpeedValue();
    // The clamped speed of every physics step and eating event.
    void setClampedSpeed();

    void changeScaleNSpeed(int massValue, platform::GameObject& obj);
    void setPlayerValues(int massValue, platform::GameObject& obj);
    void destroyThisPlayer();

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onDestroy() override;
    void onTriggerEnter2D(platform::Collider2D& other) override;
    void onTriggerStay2D(platform::Collider2D& other) override;
    void onCollisionEnter2D(platform::Collider2D& other) override;
    void onCollisionStay2D(platform::Collider2D& other) override;
    void remapRefs(const platform::CloneMap& map) override;

  private:
    void setReadyToCollide();
    void resetFidgetSpeed();
    void collectSpeedBooster(platform::GameObject& obj);
    void collectCoin(platform::GameObject& obj);
    void setFoodPickup(platform::GameObject& obj, const platform::Sprite& spriteImg);
    void onPickupTouched(platform::GameObject& other);
    void mergeStep(platform::GameObject& other, bool continuing);
    void steer(float dt);
    void keepInsideArena(const GameManager& match);
    void setSpinRate(int rate);
    bool isMainBody() const;
};

}  // namespace game
