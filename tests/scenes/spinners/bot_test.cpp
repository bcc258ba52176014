/*
 * Sets up bots by hand in a running match and calls their methods directly, so a result does not
 * hang on where they happen to wander. A search fills either the prey target or the food target, a
 * move drops prey that has grown too heavy, and the contact callbacks change mass. An eaten bot
 * fades out and then returns through a respawn. Where other bots could interfere, they are parked
 * first.
 */
#include <gtest/gtest.h>

#include "testkit/game_match_fixture.h"

namespace {

using platform::GameObject;
using platform::Vec2;

class Bots : public spintest::MatchFixture {
  protected:
    // Moves a bot and clears its targets, so a choice made before the move cannot pass for the
    // result of the next search.
    void isolate(game::enemyController& b, Vec2 at) {
        place(b.gameObject(), at);
        b.removeNearObj();
    }
};

// The hunter weighs 10 and its square reaches 5 to each side. The lighter bot is 3 away, the main
// body 1 away. With the latest body at 20 the bot is chosen; with it at 5 the nearer main body is.
TEST_F(Bots, PreyIsTheNearestLighterBodyJudgedByThePlayersLatestBody) {
    startMatch();
    parkBots();
    game::enemyController& hunter = bot(0);
    game::enemyController& lighter = bot(1);
    hunter.mass = 10;
    hunter.enemyRegion = 8;  // prey square of side 10
    isolate(hunter, {-10, -10});
    lighter.mass = 3;
    place(lighter.gameObject(), {-7, -10});
    // The main body sits nearer and weighs 1, but the latest body (the copy)
    // weighs 20: every player body is judged by 20, so none is prey.
    body(0).mass = 1;
    body(1).mass = 20;
    // Makes this body's mass the one that bots judge the player by; writing the field alone would
    // not.
    body(1).setPlayerMass();
    place(*match().myPlayerList[0], {-9, -10});
    place(*match().myPlayerList[1], {20, 20});
    hunter.GetClosestObject();
    EXPECT_EQ(hunter.nearEnemyObj.get(), &lighter.gameObject());

    body(1).mass = 5;
    body(1).setPlayerMass();
    hunter.removeNearObj();
    hunter.GetClosestObject();
    EXPECT_EQ(hunter.nearEnemyObj.get(), match().myPlayerList[0].get());
    EXPECT_FALSE(hunter.nearFoodObj);
}

TEST_F(Bots, WithNoLighterBodyABotGoesForTheNearestFood) {
    startMatch();
    parkBots();
    game::enemyController& b = bot(0);
    b.mass = 0;  // nothing is lighter
    isolate(b, {0, 0});
    b.GetClosestObject();
    EXPECT_FALSE(b.nearEnemyObj);
    ASSERT_TRUE(b.nearFoodObj);
    const float chosen = platform::distance(b.nearFoodObj->transform().position(), {0, 0, 0});
    // The test does not lay out the food, so the choice is compared with what lies around the bot,
    // not with a known dot.
    for (auto* c : platform::physicsOf(world).overlapBox({0, 0}, {56, 56}, b.foodMask))
        EXPECT_GE(platform::distance(c->transform().position(), {0, 0, 0}), chosen);
}

// Only a strictly heavier prey is dropped: 10 against 10 is chased on, 11 against 10 is let go.
TEST_F(Bots, AnOutgrownPreyIsDroppedAndAnEqualOneChasedOn) {
    startMatch();
    parkBots();
    game::enemyController& hunter = bot(0);
    game::enemyController& prey = bot(1);
    hunter.mass = 10;
    hunter.isReadyToMove = true;
    isolate(hunter, {-10, -10});
    place(prey.gameObject(), {-8, -10});
    prey.mass = 10;
    hunter.nearEnemyObj = &prey.gameObject();
    hunter.moveEnemyPlayer();
    EXPECT_TRUE(hunter.nearEnemyObj);
    prey.mass = 11;
    hunter.moveEnemyPlayer();
    EXPECT_FALSE(hunter.nearEnemyObj);
}

TEST_F(Bots, BotsEatLighterBotsAndFoodStopsGrowingThemPastTheirMaxScale) {
    startMatch();
    parkBots();
    game::enemyController& big = bot(0);
    game::enemyController& small = bot(1);
    big.mass = 100;
    small.mass = 99;
    // A contact is reported to both bodies, so the lighter one's callback must change nothing. The
    // heavier then gains a fixed 5, from 100 to 105, whatever its prey weighed.
    small.onCollisionEnter2D(colliderOf(big.gameObject()));
    EXPECT_EQ(small.mass, 99);
    big.onCollisionEnter2D(colliderOf(small.gameObject()));
    EXPECT_EQ(big.mass, 105);
    EXPECT_FALSE(small.gameObject().getComponent<platform::Collider2D>()->enabled());

    // Heavy enough to reach the largest scale: the dot still adds 1 to the mass while the scale
    // stays put.
    big.mass = 2000;
    big.setScaleValue();
    big.transform().setLocalScale(big.defalutScaleValue);
    ASSERT_GE(big.defalutScaleValue, big.maxScale);
    const float before = big.defalutScaleValue;
    GameObject* dot = nullptr;
    for (auto* c : world.findObjectsOfType<platform::Collider2D>())
        if (c->gameObject().compareTag("food")) dot = &c->gameObject();
    big.onTriggerEnter2D(colliderOf(*dot));
    EXPECT_EQ(big.mass, 2001);
    EXPECT_EQ(big.defalutScaleValue, before);
}

TEST_F(Bots, AnEatenBotComesBackSmallWithTheNextNameHalfASecondLater) {
    startMatch();
    game::enemyController& b = bot(0);
    const std::string oldName = b.playerName;
    const int cursor = match().AIPlayerNameIndex;
    b.fadeOutEnemy();
    // The two waits put the return between 0.45 and 0.55 seconds after the bot is eaten.
    runSeconds(0.45);
    EXPECT_EQ(b.playerName, oldName);
    runSeconds(0.1);
    EXPECT_NE(b.playerName, oldName);
    EXPECT_EQ(match().AIPlayerNameIndex, cursor + 1);
    EXPECT_LT(b.mass, 12 + 5 * 2);  // fresh, give or take a meal in these frames
    EXPECT_TRUE(b.gameObject().getComponent<platform::Collider2D>()->enabled());
    EXPECT_FALSE(b.isReadyToMove);
    runSeconds(1.05);
    EXPECT_TRUE(b.isReadyToMove);
}

// A respawn starts again from the limits the bot was built with, whatever
// its fields held by then.
TEST_F(Bots, ARespawnRestoresTheLimitsTheBotWasBuiltWith) {
    startMatch();
    platform::GameObject& obj = world.createObject("bot built apart");
    // Inactive while the component is added and filled in, so that its start-up code reads these
    // limits and not the defaults.
    obj.setActive(false);
    auto& b = *obj.addComponent<game::enemyController>();
    b.minScale = 0.2f;
    b.maxScale = 2;
    b.maxSpeed = 8;
    b.minSpeed = 2;
    b.respawnMassMin = 40;
    b.respawnMassMax = 41;
    obj.setActive(true);  // made now, with these values
    b.minScale = 0.9f;
    b.maxScale = 9;
    b.maxSpeed = 60;
    b.minSpeed = 10;
    b.resetEnemy();
    EXPECT_EQ(b.minScale, 0.2f);
    EXPECT_EQ(b.maxScale, 2);
    EXPECT_EQ(b.maxSpeed, 8);
    EXPECT_EQ(b.minSpeed, 2);
    // The upper end of the range is left out, so 40 to 41 can only give 40.
    EXPECT_EQ(b.mass, 40);
}

}  // namespace
