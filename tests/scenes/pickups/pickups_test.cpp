/*
 * Checks where pickups come back and when food spawning gives up. The first test crowds the arena
 * with large bots and sends a dot, a coin and a booster through their own respawn methods many
 * times, testing each landing place against the arena limits and the physics. The second builds a
 * spawner of its own with a small rectangle, first free and then covered by the player's body.
 */
#include <gtest/gtest.h>

#include "game/pickups/coin_controller.h"
#include "game/pickups/food_pickup.h"
#include "game/pickups/food_spawn.h"
#include "game/pickups/speed_booster.h"
#include "platform/core/log.h"
#include "scenes/ingame_config.h"
#include "testkit/game_match_fixture.h"

namespace {

using platform::GameObject;
using platform::Vec3;

class Pickups : public spintest::MatchFixture {
  protected:
    // Needs at least one T in the scene, since front() on an empty list is undefined; startMatch
    // has to come first.
    template <class T>
    T& firstOf() {
        return *world.findObjectsOfType<T>().front();
    }
};

TEST_F(Pickups, ARespawnedPickupIsInsideTheArenaAndClearOfBodies) {
    startMatch();
    // Crowd the middle of the arena with big bodies: a restricted square.
    for (size_t i = 0; i < match().AIPlayers.size(); ++i) {
        auto& b = bot(i);
        b.mass = 300;
        // The scale value is worked out from the new mass and then applied directly, so the body
        // has its full size before the first respawn.
        b.setScaleValue();
        b.transform().setLocalScale(b.defalutScaleValue);
        // Lays the bots out in rows of five, 3 units apart across and 6 up: bot 7 is in column 2
        // of row 1, at (-6, 0).
        place(b.gameObject(), {-12.0f + 3.0f * static_cast<float>(i % 5),
                               -6.0f + 6.0f * static_cast<float>(i / 5)});
    }
    auto& physics = platform::physicsOf(world);
    auto& dot = firstOf<game::foodPickUp>();
    auto& coin = firstOf<game::coinController>();
    auto& booster = firstOf<game::SpeedBooster>();
    const std::string boosterKind = booster.gameObject().tag;
    for (int i = 0; i < 200; ++i) {
        // Each pickup is switched off first, so finding it active afterwards proves that the
        // respawn switched it on again.
        dot.gameObject().setActive(false);
        dot.pickedUp();
        coin.gameObject().setActive(false);
        coin.pickedUp();
        booster.gameObject().setActive(false);
        booster.regenerateBooster();
        for (platform::Component* c :
             {static_cast<platform::Component*>(&dot), static_cast<platform::Component*>(&coin),
              static_cast<platform::Component*>(&booster)}) {
            const Vec3 p = c->transform().position();
            ASSERT_TRUE(c->gameObject().activeSelf());
            EXPECT_GE(p.x, match().Min.x);
            EXPECT_LE(p.x, match().Max.x);
            EXPECT_GE(p.y, match().Min.y);
            EXPECT_LE(p.y, match().Max.y);
            // A box of 3 by 3 around the landing place must hold nothing on the restricted layers,
            // which leaves 1.5 units clear on each side.
            EXPECT_EQ(physics.overlapBoxFirst(p.xy(), {3, 3}, game::ingame::kPickupRestrictMask),
                      nullptr)
                << "landed by a body at " << p.x << ", " << p.y;
        }
        const float s = dot.transform().localScale().x;
        EXPECT_GE(s, 0.6f);
        EXPECT_LE(s, 1.1f);
    }
    // Respawning moves the booster but must not change its kind, which is kept in the tag.
    EXPECT_EQ(booster.gameObject().tag, boosterKind);
}

TEST_F(Pickups, FoodSpawnNamesItsDotsAndGivesUpInsideThePlayersCollider) {
    startMatch();
    GameObject& templ = *world.find("food1");
    GameObject& spawnerObj = world.createObject("FoodSpawn");
    auto* spawner = spawnerObj.addComponent<game::FoodSpawn>();
    spawner->_foodTemplateArray = {&templ};
    spawner->Min = {20, 20};
    spawner->Max = {22, 22};
    runFrames(1);
    spawner->GenerateFood();
    spawner->GenerateFood();
    ASSERT_EQ(spawner->foodList.size(), 2u);
    EXPECT_EQ(spawner->foodList[0]->name, "food1");
    // The number comes from the spawner's own count and not from the template, which is called
    // food1 for both dots.
    EXPECT_EQ(spawner->foodList[1]->name, "food2");
    EXPECT_FLOAT_EQ(spawner->foodList[1]->transform().localScale().x, 0.5f);

    // The latest player body's collider covers the whole rectangle.
    GameObject& latest = game::playerController::mee->gameObject();
    // The body is centred on the 2 by 2 rectangle and enlarged to cover it, so no place in it is
    // free. GenerateFood must then return without adding a dot instead of searching on for ever.
    latest.transform().setPosition({21, 21, 0});
    latest.transform().setLocalScale(3.0f);
    spawner->GenerateFood();
    spawner->GenerateFood();
    EXPECT_EQ(spawner->foodList.size(), 2u);
}

}  // namespace
