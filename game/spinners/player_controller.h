// One body of the human player: a spinning top with a name and a mass
// label. The main body (element 0 of the match's body list) is steered by
// the joystick; a split copy glides out to its target, then drifts back to
// the main body until the two merge. This class also resolves everything a
// player body touches: dots, coins, boosters, bots and its other half.
#pragma once

#include "game/spinners/spinner_body.h"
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

class playerController final : public platform::Behaviour<playerController, SpinnerBody> {
  public:
    bool readyToCollide = false;
    // The player body created last; it is not cleared when that body goes.
    static constexpr platform::SceneSingleton<playerController> mee{};
    // Its last mass, kept readable (in the world's MatchSession) after the
    // body itself is gone.
    static int meeLastMass(platform::World& world);
    int playerID = 1;
    platform::Vec3 splitTargetPos;
    int collisionCount = 0;
    // Coins a coin adds to the saved balance (and to the match's count).
    int coinValue = 25;
    // World units per second at full deflection for each unit of speedValue.
    float fullDeflectionPace = 0.6f;

    playerController() { speedValue = 5; }

    // Also keeps the main body's last mass for the bots.
    void setPlayerMass() override;

    void destroyThisPlayer();

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void onTriggerEnter2D(platform::Collider2D& other) override;
    void onTriggerStay2D(platform::Collider2D& other) override;
    void onCollisionEnter2D(platform::Collider2D& other) override;
    void onCollisionStay2D(platform::Collider2D& other) override;

  private:
    bool readyToEat() override;
    void eatDot(platform::GameObject& dot) override;
    bool eatBody(platform::GameObject& body) override;
    void afterMeal() override;

    void setReadyToCollide();
    void collectCoin(platform::GameObject& obj);
    void setFoodPickup(platform::GameObject& obj, const platform::Sprite& spriteImg);
    void onPickupTouched(platform::GameObject& other);
    void mergeStep(platform::GameObject& other, bool continuing);
    void steer(float dt);
    void keepInsideArena(const GameManager& match);
    bool isMainBody() const;
};

}  // namespace game
