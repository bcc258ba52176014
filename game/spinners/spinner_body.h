// What the player's bodies and the bots have in common: a spinning top with
// a mass, a scale and a speed that follow from it, a spin rate that boosters
// raise for a while, and a name and a mass label that stay readable at any
// size. The two kinds differ in how they move and in what eating does to
// the match, so those stay with playerController and enemyController.
#pragma once

#include <array>
#include <string>

#include "game/spinners/body_labels.h"
#include "platform/core/component.h"
#include "platform/core/entity.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

class GameManager;

class SpinnerBody : public platform::Component {
  public:
    int mass = 0;
    float speedValue = 0;
    float defalutScaleValue = 0;
    float minScale = 0.15f;
    float maxSpeed = 6;
    float minSpeed = 1;
    int speedOfFidget = 0;
    bool setFidgetToNormalSpeed = false;
    platform::Ref<platform::GameObject> playerNameTxtObj;
    platform::Ref<platform::GameObject> playerMassTxtObj;
    std::string playerName;
    // What a booster of kind 1, 2 or 3 adds to the spin, and for how long
    // before the spin starts winding back.
    std::array<int, 3> boosterSpinBonus{300, 400, 500};
    float boostSeconds = 10;

    // The mass label shows `mass`.
    virtual void setPlayerMass();
    void setPlayerName();
    // `defalutScaleValue` from `mass`, on the running match's growth curve.
    void setScaleValue();
    // `speedValue` from `defalutScaleValue`: the one speed rule of every body.
    void setSpeedValue();

    // Every eating event: +1 for a dot or a dropped dot, +5 for a body.
    void changeScaleNSpeed(int massValue, platform::GameObject& obj);
    void setPlayerValues(int massValue, platform::GameObject& obj);

    void update() override;
    void remapRefs(const platform::CloneMap& map) override;

  protected:
    SpinnerBody() = default;
    SpinnerBody(const SpinnerBody&) = default;

    // What a meal does, in the order setPlayerValues runs it: whether the
    // body may eat now at all, the meal itself (eatBody answers whether the
    // meal took place), then what follows every meal.
    virtual bool readyToEat() { return true; }
    virtual void eatDot(platform::GameObject& dot) = 0;
    virtual bool eatBody(platform::GameObject& body) = 0;
    virtual void afterMeal() = 0;

    void setSpinRate(int rate);
    void resetFidgetSpeed();
    // A faster spin for a while, and the booster back elsewhere in the arena.
    void collectSpeedBooster(platform::GameObject& obj);
    // Once the boost is over, one unit of spin back per step to the match's rate.
    void windDownSpin(const GameManager& match);
    // The body's entry in the match's leaderboard list, made and taken off.
    void joinLeaderboard();
    void leaveLeaderboard();

  private:
    LabelPlacement labelPlacement_;
};

}  // namespace game
