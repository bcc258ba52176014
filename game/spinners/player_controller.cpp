// Creation, growth and movement of a player body. What it eats and what eats
// it is in player_eating.cpp.
#include "game/spinners/player_controller.h"

#include <algorithm>

#include "game/input/virtualjoystick.h"
#include "game/replay/match_tape.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "game/progress/player_name.h"
#include "game/progress/progress_keys.h"
#include "game/progress/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace game {

int playerController::meeLastMass(platform::World& world) {
    int& last = MatchSession::of(world).meeMass;
    if (playerController* body = mee.get(world)) last = body->mass;
    return last;
}

void playerController::awake() {
    mee.claim(*this);
    GameManager* match = GameManager::mee.get();
    setFidgetToNormalSpeed = false;
    speedValue = 5;
    setSpinRate(match ? match->fidgetInitialSpeed : 0);
    if (MatchSession::of(world()).startWithBigSize) {
        MatchSession::of(world()).startWithBigSize = false;
        mass = 25;
    } else {
        mass = 0;
    }
    setPlayerMass();
    setScaleValue();
    readyToCollide = false;
    setSpeedValue();
    playerID = 1;
    platform::log::gameError("playerController Awake ready to collide=  {}", readyToCollide);
    playerName = storedPlayerName(world(), kFallbackPlayerName);
    setPlayerName();
}

void playerController::start() {
    platform::log::game("Player controller Start");
    invoke("setReadyToCollide", 0.3, [this] { setReadyToCollide(); });
    joinLeaderboard();
}

void playerController::onDestroy() {
    leaveLeaderboard();
    if (mee.get() == this) MatchSession::of(world()).meeMass = mass;
}

void playerController::setPlayerMass() {
    if (mee.get() == this) MatchSession::of(world()).meeMass = mass;
    SpinnerBody::setPlayerMass();
}

void playerController::setReadyToCollide() {
    readyToCollide = true;
    collisionCount = 0;
}

bool playerController::isMainBody() const {
    GameManager* match = GameManager::mee.get();
    return match && !match->myPlayerList.empty() &&
           match->myPlayerList.front().get() == &gameObject();
}

// The movement rule of the main body. The joystick's direction is at most
// 0.2 long (touch and keys alike), so its length over 0.2 is the deflection,
// 0 to 1. The body moves along the direction at deflection x speedValue x
// fullDeflectionPace units per second. A bot covers speedValue / 2 units per
// second, so at full deflection a body outruns a bot of its own size by a
// fifth: a chase of an equal-sized bot succeeds, but not instantly. The pace
// is a velocity rather than the bots' per-step fraction, so it does not
// change with the physics step. The body is kept inside the arena by a
// clamp (keepInsideArena), which never traps it: any direction back inward
// moves it at once.
void playerController::steer(float dt) {
    Virtualjoystick* stick = Virtualjoystick::mee.get();
    if (!stick) return;
    platform::Vec2 dir{stick->Horizontal(), stick->Vertical()};
    // The tape keeps the direction in its own steps (and, in a replay,
    // gives the recorded one): the body steers by exactly what is recorded.
    if (MatchTape* tape = MatchTape::find(world())) dir = tape->steer(dir);
    const float len = dir.length();
    if (len <= 0) return;
    const float deflection = std::min(1.0f, len / Virtualjoystick::kMaxDirectionLength);
    const platform::Vec2 step = dir / len * (deflection * speedValue * fullDeflectionPace * dt);
    platform::Vec3 p = transform().position();
    p.x += step.x;
    p.y += step.y;
    transform().setPosition(p);
}

// Every body, steered, following or gliding out of a split near a wall,
// stays within the arena.
void playerController::keepInsideArena(const GameManager& match) {
    platform::Vec3 p = transform().position();
    const platform::Vec3 inside{std::clamp(p.x, match.Min.x, match.Max.x),
                                std::clamp(p.y, match.Min.y, match.Max.y), p.z};
    if (!(inside == p)) transform().setPosition(inside);
}

void playerController::fixedUpdate() {
    const float dt = time().deltaTime;
    transform().setLocalScale(defalutScaleValue);
    GameManager* match = GameManager::mee.get();
    if (!match || match->myPlayerList.empty()) return;
    platform::GameObject* mainObj = match->myPlayerList.front().get();
    if (readyToCollide) {
        if (mainObj == &gameObject()) {
            platform::log::gameError("Set Speed");
            setSpeedValue();
            steer(dt);
        } else if (collisionCount <= 0 && mainObj) {
            const float c = platform::clamp01(0.5f * dt);
            const platform::Vec3 p = transform().position();
            transform().setPosition(p + (mainObj->transform().position() - p) * c);
        }
    } else if (match->myPlayerList.size() > 1) {
        const float c = platform::clamp01(6 * dt);
        const platform::Vec3 p = transform().position();
        transform().setPosition(p + (splitTargetPos - p) * c);
    }
    keepInsideArena(*match);
    windDownSpin(*match);
}

}  // namespace game
