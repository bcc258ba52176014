// A bot's life cycle (spawn, fade-out, respawn), its growth model, its
// choice of target and its steering. What it eats is in enemy_eating.cpp.
#include "game/spinners/enemy_controller.h"

#include <algorithm>

#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "game/spinners/body_labels.h"
#include "game/spinners/player_controller.h"
#include "game/spinners/spawn_clearance.h"
#include "platform/core/clone_map.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world2d.h"

namespace game {

namespace {

// Fades only the first two children; a body with fewer fades what it has, and later children keep
// their alpha.
void fadeChildren(platform::GameObject& body, float alpha, float seconds) {
    auto& tweens = body.world().tweens();
    for (size_t i = 0; i < 2 && i < body.childCount(); ++i)
        tweens.alphaTo(*body.child(i), alpha, seconds);
}

void setColliderEnabled(platform::GameObject& body, bool on) {
    if (auto* collider = body.getComponent<platform::Collider2D>()) collider->setEnabled(on);
}

float bodyRadius(const platform::GameObject& body) {
    auto* circle = body.getComponent<platform::CircleCollider2D>();
    return circle ? circle->worldRadius() : 0;
}

// Tests the player's bodies one at a time, since after a split each has its own place, radius and
// mass. With no player body in the list, no place is a threat.
bool threatensPlayer(const GameManager& match, platform::Vec2 at, float radius, int mass,
                     float margin) {
    for (const auto& ref : match.myPlayerList) {
        platform::GameObject* o = ref.get();
        auto* player = o ? o->getComponent<playerController>() : nullptr;
        if (!player) continue;
        const platform::Vec2 p = o->transform().position().xy();
        // A half still gliding out of a split is on its way to its target.
        const bool gliding = !player->readyToCollide && match.myPlayerList.size() > 1;
        // A body that is not gliding gets the same point for both ends of its path.
        const PlayerReach reach{p, gliding ? player->splitTargetPos.xy() : p, bodyRadius(*o),
                                player->mass};
        if (spawnThreatens(at, radius, mass, margin, {&reach, 1})) return true;
    }
    return false;
}

}  // namespace

void enemyController::awake() {
    // Taken before start calls resetEnemy, which copies these limits back at every spawn.
    built_ = {minScale, maxScale, maxSpeed, minSpeed};
    setFidgetToNormalSpeed = false;
    GameManager* match = GameManager::mee.get();
    setSpinRate(match ? match->fidgetInitialSpeed : 0);
}

void enemyController::makeRoomForNames(size_t length) {
    playerName.reserve(length);
    reserveLabelText(playerNameTxtObj.get(), length);
}

void enemyController::start() {
    // Runs before joining the leaderboard, so that the bot already has its drawn mass and its name
    // when it joins.
    resetEnemy();
    joinLeaderboard();
}

void enemyController::onDestroy() {
    leaveLeaderboard();
}

// Serves both the first spawn and each respawn. The order matters: the mass is drawn first, the
// scale follows from it, and the radius and speed are needed before a place can be judged. Without
// a match nothing is changed.
void enemyController::resetEnemy() {
    GameManager* match = GameManager::mee.get();
    if (!match) return;
    auto& random = world().random();
    setColliderEnabled(gameObject(), true);
    isReadyToMove = false;
    minScale = built_.minScale;
    maxScale = built_.maxScale;
    maxSpeed = built_.maxSpeed;
    minSpeed = built_.minSpeed;
    mass = random.range(respawnMassMin, respawnMassMax);
    setScaleValue();
    setPlayerMass();
    transform().setLocalScale(defalutScaleValue);
    setSpeedValue();
    // Anywhere in the arena but within reach of a player body it could eat:
    // a place there is drawn again (spawn_clearance.h).
    const float margin = spawnMargin(speedValue);
    // Read only after the new scale is applied, because this is the radius in the world; earlier
    // it would still be that of the body before the respawn.
    const float radius = bodyRadius(gameObject());
    platform::Vec2 at;
    // The number of draws is bounded, so a crowded arena cannot hang the respawn. When every draw
    // is too close, the last one is used anyway.
    for (int draw = 0; draw < kSpawnDraws; ++draw) {
        at.x = random.range(match->Min.x, match->Max.x);
        at.y = random.range(match->Min.y, match->Max.y);
        if (!threatensPlayer(*match, at, radius, mass, margin)) break;
    }
    transform().setLocalPosition({at.x, at.y, 0});
    removeNearObj();
    gameObject().setActive(true);
    fadeChildren(gameObject(), 1, 0.2f);
    auto& names = MatchSession::of(world()).isForceOfflineMode ? match->AIOnlinePlayrNames
                                                               : match->AIOfflinePlayrNames;
    // The index belongs to the match, so all bots take turns through one list. With 3 names, index
    // 2 becomes 3, which is above 2 and wraps to 0. The size is cast to int before subtracting, so
    // an empty list gives -1 and the index also ends at 0.
    match->AIPlayerNameIndex += 1;
    if (match->AIPlayerNameIndex > static_cast<int>(names.size()) - 1) match->AIPlayerNameIndex = 0;
    // An empty list leaves the bot nameless rather than reading past it.
    if (names.empty())
        playerName.clear();
    else
        playerName.assign(names[match->AIPlayerNameIndex]);
    setPlayerName();
    enemyRegion = MatchSession::of(world()).isForceOfflineMode
                      ? static_cast<float>(random.range(regionMin, regionMax))
                      : fixedRegion;
    // For its first second the bot stands still, although its collider is on and fixedUpdate
    // already picks targets for it.
    invoke("setReadyToMove", 1, [this] { setReadyToMove(); });
}

void enemyController::fadeOutEnemy() {
    // Switched off first, so that the fading body cannot touch anything until resetEnemy switches
    // it on again.
    setColliderEnabled(gameObject(), false);
    isReadyToMove = false;
    fadeChildren(gameObject(), 0, 0.4f);
    // The 0.4 s fade ends before this fires at 0.5 s, so the jump to the new place is not seen.
    invoke("resetEnemy", 0.5, [this] { resetEnemy(); });
}

void enemyController::setReadyToMove() {
    isReadyToMove = true;
}

void enemyController::removeNearObj() {
    nearEnemyObj = nullptr;
    nearFoodObj = nullptr;
}

// Looks for lighter bodies first and for food only when there are none, so prey wins even over
// food that is closer.
void enemyController::GetClosestObject() {
    auto& physics = platform::physicsOf(world());
    const platform::Vec3 p = transform().position();
    // A region of 8 gives 10. The same value sizes the box and starts `best`, so a body in a
    // corner of the box at distance 10 or more is passed over.
    const float a = enemyRegion * 5 * 0.25f;
    nearEnemyObj = nullptr;
    float best = a;
    for (platform::Collider2D* c : physics.overlapBox(p.xy(), {a, a}, playerMask)) {
        platform::GameObject& other = c->gameObject();
        if (&other == &gameObject()) continue;
        float m = 0;
        // Every player body is judged by the mass of the player's latest
        // body, whichever body the collider belongs to.
        if (other.getComponent<playerController>())
            m = static_cast<float>(playerController::meeLastMass(world()));
        else if (auto* bot = other.getComponent<enemyController>())
            m = static_cast<float>(bot->mass);
        // Equal mass is not prey, and a bot of mass 0 finds none at all.
        if (m >= static_cast<float>(mass)) continue;
        const float d = platform::distance(p, other.transform().position());
        if (d < best) {
            nearEnemyObj = &other;
            best = d;
        }
    }
    if (nearEnemyObj) return;
    // Food is sought much farther out than prey: a region of 8 with the multiplier 7 gives 56.
    const float f = enemyRegion * static_cast<float>(foodRegionMultiplier);
    platform::Collider2D* food = physics.nearestInBox(p, {f, f}, foodMask, f);
    nearFoodObj = food ? &food->gameObject() : nullptr;
}

void enemyController::moveEnemyPlayer() {
    platform::GameObject* goal = nullptr;
    if (platform::GameObject* prey = nearEnemyObj.get()) {
        // Prey may have grown since it was chosen. Once heavier than the bot it is dropped, and
        // the next fixedUpdate searches again; at equal mass the chase goes on.
        if (GameManager::rosterMass(*prey) > mass) {
            removeNearObj();
            return;
        }
        goal = prey;
    } else {
        goal = nearFoodObj.get();
    }
    if (!goal) return;
    const platform::Vec3 p = transform().position();
    const platform::Vec3 g = goal->transform().position();
    const platform::Vec2 u = (g - p).xy().normalized();
    // The pace is half of speedValue per second, whatever the distance to the goal: a step of 0.02
    // s gives 0.01, so a speed of 10 moves the bot 0.1 units.
    const float c = platform::clamp01(time().deltaTime * 0.5f);
    transform().setPosition(p + platform::Vec3{u.x, u.y, 0} * (speedValue * c));
}

void enemyController::fixedUpdate() {
    GameManager* match = GameManager::mee.get();
    if (!nearEnemyObj && !nearFoodObj) {
        GetClosestObject();
        // The older timer has to go first, or it could drop the new target early. The time before
        // giving up grows as the bot slows: 5 s at maxSpeed, 10 s at half of it.
        cancelInvoke("removeNearObj");
        invoke("removeNearObj", 5 * maxSpeed / speedValue, [this] { removeNearObj(); });
    }
    if ((nearEnemyObj || nearFoodObj) && isReadyToMove) moveEnemyPlayer();
    if (match) windDownSpin(*match);
}

void enemyController::remapRefs(const platform::CloneMap& map) {
    // The base class remaps its own references; a Ref added to this class needs its own line
    // below.
    SpinnerBody::remapRefs(map);
    map.remap(nearEnemyObj);
    map.remap(nearFoodObj);
}

}  // namespace game
