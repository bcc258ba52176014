/*
 * Derives a body's scale from its mass and its speed from that scale, so after a change of mass
 * setScaleValue must run before setSpeedValue. Meals pass through setPlayerValues, which leaves
 * their effects to the subclass's hooks. Boosters raise the spin and start a timer, whose end sets
 * the flag that lets windDownSpin lower it again.
 */
#include "game/spinners/spinner_body.h"

#include <algorithm>

#include "game/match/game_manager.h"
#include "game/pickups/speed_booster.h"
#include "game/spinners/body_labels.h"
#include "game/spinners/growth.h"
#include "game/spinners/loop_rotate.h"
#include "platform/core/clone_map.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace game {

void SpinnerBody::setPlayerMass() {
    setLabelText(playerMassTxtObj.get(), std::to_string(mass));
}

void SpinnerBody::setPlayerName() {
    setLabelText(playerNameTxtObj.get(), playerName);
}

void SpinnerBody::setScaleValue() {
    defalutScaleValue = matchScaleForMass(GameManager::mee.get(world()), mass, minScale);
}

void SpinnerBody::setSpeedValue() {
    speedValue = speedForScale(defalutScaleValue, minSpeed, maxSpeed);
}

void SpinnerBody::changeScaleNSpeed(int massValue, platform::GameObject& obj) {
    setPlayerValues(massValue, obj);
}

// Only 5 and 1 select a meal; another value skips both and still reaches afterMeal.
void SpinnerBody::setPlayerValues(int massValue, platform::GameObject& obj) {
    if (!readyToEat()) return;
    if (massValue == 5) {
        if (!eatBody(obj)) return;
    } else if (massValue == 1) {
        eatDot(obj);
    }
    afterMeal();
}

void SpinnerBody::setSpinRate(int rate) {
    speedOfFidget = rate;
    setSpinnerSpeed(gameObject(), rate);
}

void SpinnerBody::resetFidgetSpeed() {
    setFidgetToNormalSpeed = true;
}

void SpinnerBody::collectSpeedBooster(platform::GameObject& obj) {
    const int kind = boosterKind(obj.tag);
    // Kinds count from 1 and the array from 0: kind 2 reads index 1, by default a bonus of 400.
    const int bonus = kind > 0 ? boosterSpinBonus[static_cast<size_t>(kind - 1)] : 0;
    setSpinRate(speedOfFidget + bonus);
    // A booster taken during a boost adds to the current spin and restarts the wait: 200 plus
    // kinds 1 and 2 gives 900. Without the cancel, the earlier timer would start the winding down
    // too soon.
    cancelInvoke("resetFidgetSpeed");
    setFidgetToNormalSpeed = false;
    invoke("resetFidgetSpeed", boostSeconds, [this] { resetFidgetSpeed(); });
    obj.setActive(false);
    if (auto* booster = obj.getComponent<SpeedBooster>()) booster->pickedUp();
}

void SpinnerBody::windDownSpin(const GameManager& match) {
    if (setFidgetToNormalSpeed && speedOfFidget > match.fidgetInitialSpeed)
        setSpinRate(speedOfFidget - 1);
}

void SpinnerBody::joinLeaderboard() {
    if (GameManager* match = GameManager::mee.get()) match->playersListLB.push_back(&gameObject());
}

void SpinnerBody::leaveLeaderboard() {
    if (GameManager* match = GameManager::mee.get())
        std::erase(match->playersListLB, platform::Ref<platform::GameObject>(&gameObject()));
}

void SpinnerBody::update() {
    keepLabelsReadable(playerNameTxtObj.get(), playerMassTxtObj.get(), defalutScaleValue,
                       labelPlacement_);
}

void SpinnerBody::remapRefs(const platform::CloneMap& map) {
    map.remap(playerNameTxtObj);
    map.remap(playerMassTxtObj);
}

}  // namespace game
