// The split: the main body's mass is halved into a clone that glides 5
// units out, toward a side with no bot near the main body.
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "game/spinners/loop_rotate.h"
#include "game/spinners/player_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world2d.h"

namespace game {

// The button is hidden even when no split took place, for instance when the player list is empty.
void GameManager::splitClick() {
    GetClosestObject();
    if (platform::GameObject* button = splitBtn.get()) button->setActive(false);
}

// Tries the four sides in a drawn order and splits toward the first one whose check finds no
// collider. Sides after the chosen one are not tested, so their flags stay false from the reset.
// Returns with the old flags when the main body, the front of the list, is gone.
void GameManager::GetClosestObject() {
    if (myPlayerList.empty() || !myPlayerList.front()) return;
    isLeft = isRight = isTop = isDown = false;
    const platform::Vec3 p = mainBodyPosition();
    ColliderSpan colliders =
        platform::physicsOf(world()).overlapBox(p.xy(), {enemyRegion, enemyRegion}, enemyMask);
    const float d = distanceToSpitPlayer;
    enum Side { Right, Left, Top, Down };
    // Each row begins with a different side, then its opposite, then the other axis, so the
    // preferred side varies between splits. The draw below must stay within 0 to 3 to index a row.
    static constexpr Side kOrders[4][4] = {{Right, Left, Top, Down},
                                           {Left, Right, Top, Down},
                                           {Top, Down, Right, Left},
                                           {Down, Top, Right, Left}};
    const int r = world().random().range(0, 4);
    for (Side side : kOrders[r]) {
        bool occupied = false;
        platform::Vec3 offset;
        const char* line = "";
        switch (side) {
            case Right:
                occupied = checkRight(colliders), offset = {d, 0, 0};
                line = "----- create at right side";
                break;
            case Left:
                occupied = checkLeft(colliders), offset = {-d, 0, 0};
                line = "----- create at left side";
                break;
            case Top:
                occupied = checkTop(colliders), offset = {0, d, 0};
                line = "----- create at top side";
                break;
            case Down:
                occupied = checkDown(colliders), offset = {0, -d, 0};
                line = "----- create at down side";
                break;
        }
        if (!occupied) {
            if (r == 0) platform::log::game("{}", line);
            splitPlayer(offset);
            return;
        }
    }
    platform::log::game("----- enemies are there around create at any side");
    const platform::Vec3 again = mainBodyPosition();
    platform::Vec3 offset;
    // With every side occupied the clone heads back toward the origin on both axes. From (10, -4)
    // with d = 1 the offset is (-1, 1), so the target is (5, 1). A coordinate of exactly 0 counts
    // as not positive and moves in the positive direction.
    if (again.x > 0) {
        platform::log::game("----- split at left side");
        offset.x = -d;
    } else {
        platform::log::game("----- split at right side");
        offset.x = d;
    }
    offset.y = again.y > 0 ? -d : d;
    splitPlayer(offset);
}

// Tests the whole half of the search box, not a narrow lane: a bot up and to the right occupies
// both right and top. The comparison is strict, so a bot level with the main body on this axis
// occupies neither of its sides.
bool GameManager::checkRight(ColliderSpan colliders) {
    const float px = mainBodyPosition().x;
    for (platform::Collider2D* c : colliders)
        if (c->transform().position().x > px) return isRight = true;
    return false;
}

bool GameManager::checkLeft(ColliderSpan colliders) {
    const float px = mainBodyPosition().x;
    platform::log::game("myplayer posx={}:::colliders length={}", px, colliders.size());
    for (size_t i = 0; i < colliders.size(); ++i) {
        const float x = colliders[i]->transform().position().x;
        platform::log::game("i={}:: pos={}::::{}", i, x, px);
        if (x < px) return isLeft = true;
    }
    return false;
}

bool GameManager::checkTop(ColliderSpan colliders) {
    const float py = mainBodyPosition().y;
    for (platform::Collider2D* c : colliders)
        if (c->transform().position().y > py) return isTop = true;
    return false;
}

bool GameManager::checkDown(ColliderSpan colliders) {
    const float py = mainBodyPosition().y;
    for (platform::Collider2D* c : colliders)
        if (c->transform().position().y < py) return isDown = true;
    return false;
}

// Needs a live body at the front of myPlayerList, which GetClosestObject has checked. The total
// mass is kept: 25 becomes 12 for the clone and 13 for the main body.
void GameManager::splitPlayer(platform::Vec3 offset) {
    platform::GameObject& mainObj = *myPlayerList.front();
    auto* main = mainObj.getComponent<playerController>();
    if (!main) return;
    // Run after each change of mass here, so that the setters work from the new value.
    auto refresh = [](playerController& body) {
        body.setPlayerMass();
        body.setScaleValue();
        body.setSpeedValue();
    };
    const int m = main->mass;
    main->mass = m / 2;
    refresh(*main);
    const platform::Vec3 p = mainObj.transform().position();
    platform::GameObject& copyObj = world().instantiate(mainObj, p, {}, nullptr);
    const int playerNo = ++MatchSession::of(world()).playerNo;
    copyObj.name = "player" + std::to_string(playerNo);
    // Appended at the end, so the front of the list remains the main body.
    myPlayerList.push_back(&copyObj);
    if (platform::GameObject* parent = playerParent.get()) {
        copyObj.setParent(parent);
        // Set again after the change of parent, so the clone starts on the main body whatever the
        // parent's transform.
        copyObj.transform().setPosition(p);
        if (parent->childCount() > 0) parent->child(0)->setActive(true);
    }
    auto* copy = copyObj.getComponent<playerController>();
    copy->splitTargetPos = p + offset * 5;
    copy->readyToCollide = false;
    copy->playerID = main->playerID + 1;
    copy->defalutScaleValue = main->defalutScaleValue;
    copy->speedOfFidget = main->speedOfFidget;
    setSpinnerSpeed(copyObj, copy->speedOfFidget);
    copy->mass = main->mass;
    refresh(*copy);
    // The halving rounds down, so an odd mass leaves one unit over. It goes to the main body only
    // after the clone has taken its half, or both would receive it.
    if (m % 2 != 0) {
        main->mass += 1;
        refresh(*main);
    }
}

}  // namespace game
