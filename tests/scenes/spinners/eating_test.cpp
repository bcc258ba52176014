/*
 * Feeds the player's bodies by calling their contact callbacks with another object's collider,
 * then checks what changed in the body, the match, the session and the store. A match starts with
 * two bodies, the main one first in the list and its copy second; tests about a lone body drop the
 * copy. The session holds one player mass, taken from the body that changed last and not summed
 * over the bodies. Some effects, such as the removal of an eaten body, are looked for only after a
 * frame has run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "game/frontend/result_page.h"
#include "game/match/dummy_player.h"
#include "game/match/food_pickup_type2.h"
#include "game/match/match_session.h"
#include "game/pickups/coin_controller.h"
#include "game/pickups/food_pickup.h"
#include "game/pickups/speed_booster.h"
#include "game/progress/setting_utils.h"
#include "game/progress/store_manager.h"
#include "game/spinners/loop_rotate.h"
#include "platform/core/pool.h"
#include "platform/render/sprite_renderer.h"
#include "platform/system/application.h"
#include "testkit/game_match_fixture.h"

namespace {

using platform::GameObject;

class Eating : public spintest::MatchFixture {
  protected:
    // Throws when nothing carries the tag, since a reference cannot be empty; GoogleTest reports
    // the exception as a failure that names the tag.
    GameObject& first(const char* tag) {
        for (auto* c : world.findObjectsOfType<platform::Collider2D>())
            if (c->gameObject().compareTag(tag)) return c->gameObject();
        throw std::runtime_error(tag);
    }
};

TEST_F(Eating, PlayerAgainstBotTheHeavierEatsForFiveAndEqualsDoNothing) {
    startMatch();
    parkBots();
    struct Case {
        const char* what;
        size_t body;
        int player, bot;
        int playerAfter, botAfter, kills;
        bool bodyGone, matchEnds;
    };
    // In this order, in one match: the third case leaves one body, which
    // the fourth case loses.
    const Case cases[] = {
        {"player eats", 0, 10, 9, 15, 9, 1, false, false},
        {"equal", 0, 12, 12, 12, 12, 0, false, false},
        {"bot eats one of two", 1, 9, 10, 9, 15, 0, true, false},
        {"bot eats the last", 0, 9, 10, 9, 15, 0, true, true},
    };
    // Each case takes a fresh bot, because one eaten earlier is fading out with its collider off.
    // The match's kill count runs on across cases, so only its growth is compared.
    int botIndex = 0, killsBefore = 0;
    for (const Case& c : cases) {
        game::playerController& e = body(c.body);
        game::enemyController& x = bot(botIndex++);
        e.mass = c.player;
        x.mass = c.bot;
        // Gives the bot a target to lose: even a contact between equals must clear it.
        x.nearFoodObj = &first("food");
        // This reference reads as empty once the body is destroyed, while the plain reference e
        // would dangle. From the frame below on, only this one may be asked.
        platform::Ref<GameObject> eRef(&e.gameObject());
        e.onCollisionEnter2D(colliderOf(x.gameObject()));
        EXPECT_EQ(x.mass, c.botAfter) << c.what;
        EXPECT_FALSE(x.nearFoodObj) << c.what << ": the bot drops its targets";
        EXPECT_EQ(match().enemiesKilledCount - killsBefore, c.kills) << c.what;
        killsBefore = match().enemiesKilledCount;
        if (c.kills) {
            EXPECT_FALSE(x.gameObject().getComponent<platform::Collider2D>()->enabled())
                << c.what << ": an eaten bot fades out";
        }
        if (!c.bodyGone) {
            EXPECT_EQ(e.mass, c.playerAfter) << c.what;
            // In the equal case the session still held 15 from the case before, so 12 here shows
            // that a contact without a meal also publishes the body's mass.
            EXPECT_EQ(game::MatchSession::of(world).myPlayerMass, c.playerAfter) << c.what;
        }
        runFrames(1);
        EXPECT_EQ(!eRef, c.bodyGone) << c.what;
        EXPECT_EQ(match().myPlayerList.empty(), c.matchEnds) << c.what;
    }
    runSeconds(2.1);
    EXPECT_TRUE(game::ResultPage::mee->gameObject().activeSelf());
}

// A phone buzzes briefly when the player eats a bot and longer when one of
// its bodies is eaten; with the sounds off in the settings it stays still.
TEST_F(Eating, ABotEatenAndABodyLostBuzzOnlyWhileSoundsAreOn) {
    // The match is started anew for the second round, as the first one costs the player a body.
    for (bool sound : {true, false}) {
        startMatch();
        parkBots();
        std::vector<int> buzzes;
        // The callback holds a reference to this round's list and must be taken off again before
        // the list goes out of scope.
        platform::applicationOf(world).vibrator = [&buzzes](int ms) { buzzes.push_back(ms); };
        game::SETTINGUTILS::flags().sound = sound;
        game::playerController& eater = body(0);
        game::enemyController& prey = bot(0);
        eater.mass = 10;
        prey.mass = 9;
        eater.onCollisionEnter2D(colliderOf(prey.gameObject()));
        game::playerController& lost = body(1);
        game::enemyController& hunter = bot(1);
        lost.mass = 9;
        hunter.mass = 20;
        lost.onCollisionEnter2D(colliderOf(hunter.gameObject()));
        runFrames(1);
        platform::applicationOf(world).vibrator = nullptr;
        // In order: 30 for the bot eaten, 120 for the body lost.
        const std::vector<int> expected = sound ? std::vector<int>{30, 120} : std::vector<int>{};
        EXPECT_EQ(buzzes, expected) << "sounds on: " << sound;
    }
}

// Each enter and each stay adds one to the count, and parting does not reset it. With a need of
// 10, the first touch gives 1 + 4 = 5 and the second brings it to 5 + 1 + 3 = 9. One more stay
// reaches 10 and merges the bodies, 13 + 12 = 25.
TEST_F(Eating, TwoBodiesMergeAfterEnoughContactStepsAcrossTouches) {
    startMatch();
    parkBots();
    game::playerController& a = body(0);
    game::playerController& b = body(1);
    // Starts from a known count, as the exact sums below depend on it.
    a.collisionCount = 0;
    a.mass = 13;
    b.mass = 12;
    platform::Collider2D& bc = colliderOf(b.gameObject());
    const int need = match().splitCombineCount;
    // Both bodies are told of the same contact; if both counted, a merge would take half the time.
    b.onCollisionEnter2D(colliderOf(a.gameObject()));  // the higher id never counts
    EXPECT_EQ(b.collisionCount, 0);
    a.onCollisionEnter2D(bc);
    for (int i = 1; i < need / 2; ++i)
        a.onCollisionStay2D(bc);
    EXPECT_EQ(a.collisionCount, need / 2);  // they part: the count is kept
    a.onCollisionEnter2D(bc);
    // Starts one higher than the stays alone would need, because the enter above has already
    // counted once.
    for (int i = need / 2 + 1; i < need - 1; ++i)
        a.onCollisionStay2D(bc);
    EXPECT_EQ(match().myPlayerList.size(), 2u);
    a.onCollisionStay2D(bc);
    EXPECT_EQ(match().myPlayerList.size(), 1u);
    EXPECT_EQ(a.mass, 25);
    EXPECT_EQ(game::MatchSession::of(world).myPlayerMass, 25);
    EXPECT_EQ(a.collisionCount, 0);
}

TEST_F(Eating, DotsFeedTheEaterAndTheSplitButtonFollowsALoneBodysScale) {
    startMatch();
    parkBots();
    game::playerController& small = body(1);
    small.mass = 20;
    body(0).mass = 30;
    GameObject& dot = first("food");
    small.onTriggerEnter2D(colliderOf(dot));
    EXPECT_EQ(small.mass, 21);
    EXPECT_EQ(game::MatchSession::of(world).myPlayerMass, 21);  // the body that changed last
    EXPECT_TRUE(dot.activeSelf()) << "the dot is back at once, elsewhere";
    EXPECT_FALSE(match().splitBtn->activeSelf()) << "two bodies: no split";

    dropCopies();
    game::playerController& lone = body(0);
    lone.mass = 28;  // one dot short of the split scale
    // The mass was written straight into the field, so the scale has to be worked out again by
    // hand.
    lone.setScaleValue();
    lone.onTriggerEnter2D(colliderOf(first("food")));
    EXPECT_LT(lone.defalutScaleValue, match().splitScaleValue);
    EXPECT_FALSE(match().splitBtn->activeSelf());
    // Each dot adds 1: at 29 the body is still below the split scale, at 30 it reaches it and the
    // button appears.
    lone.onTriggerEnter2D(colliderOf(first("food")));
    EXPECT_GE(lone.defalutScaleValue, match().splitScaleValue);
    EXPECT_TRUE(match().splitBtn->activeSelf());
}

TEST_F(Eating, ACoinIsCreditedToTheStoreAtOnce) {
    startMatch();
    // Set after the match has begun, so the coin must add to the balance in the store: 100 + 25 =
    // 125. The match's own count adds up the coin's worth, 25, not the number of coins.
    store().setInt("STORECOINS", 100);
    GameObject& coin = first("coin");
    body(0).onTriggerEnter2D(colliderOf(coin));
    EXPECT_EQ(store().getInt("STORECOINS", 0), 125);
    EXPECT_EQ(match().coinsCollectedCount, 25);
    EXPECT_EQ(match().myCoinsTxt->text, "125");
    EXPECT_TRUE(coin.activeSelf());
    // A bot's coin credits nobody.
    bot(0).onTriggerEnter2D(colliderOf(first("coin")));
    EXPECT_EQ(store().getInt("STORECOINS", 0), 125);
}

TEST_F(Eating, BoostersAddSpinAndWindDownTenSecondsAfterTheLast) {
    startMatch();
    for (auto& b : match().myPlayerList)
        b->setActive(false);  // out of the bots' reach
    game::playerController& p = body(0);
    p.gameObject().setActive(true);
    // With its collider off the body picks up nothing by itself; the callbacks below are called
    // directly and still work.
    p.gameObject().getComponent<platform::Collider2D>()->setEnabled(false);
    const int normal = match().fidgetInitialSpeed;
    p.onTriggerEnter2D(colliderOf(first("SpeedBooster1")));
    runSeconds(5);
    p.onTriggerEnter2D(colliderOf(first("SpeedBooster3")));
    EXPECT_EQ(p.speedOfFidget, normal + 800);
    EXPECT_EQ(first("SpeedBooster3").tag, "SpeedBooster3");
    // Now 14.9 seconds after the first booster but 9.9 after the second. A wait counted from the
    // first would have ended long ago.
    runSeconds(9.9);
    EXPECT_EQ(p.speedOfFidget, normal + 800) << "the wait restarted at the second booster";
    // Just past the ten seconds the spin has dropped, but by less than 20: it winds down bit by
    // bit and is not cut back at once.
    runFixedSteps(20);
    EXPECT_LT(p.speedOfFidget, normal + 800);
    EXPECT_GT(p.speedOfFidget, normal + 800 - 20);
    // Long enough for the whole extra spin to go; it must stop exactly at the normal speed, and
    // the turning sprite must follow.
    runSeconds(20);
    EXPECT_EQ(p.speedOfFidget, normal);
    EXPECT_EQ(p.gameObject().child(0)->getComponent<game::loopRotate>()->speed,
              static_cast<float>(normal));
}

TEST_F(Eating, AnEatenDotOrDroppedDotFliesIntoTheEater) {
    startMatch();
    parkBots();
    struct Case {
        const char* what;
        // A function, not an object, so that an item is looked up or taken from the pool only when
        // its case runs.
        std::function<GameObject&()> item;
    };
    const Case cases[] = {
        {"a food dot", [&]() -> GameObject& { return first("food"); }},
        {"a dropped dot",
         [&]() -> GameObject& {
             return *world.service<platform::ObjectPool>().take(game::foodPickUpType2::kPoolItem);
         }},
    };
    for (const Case& c : cases) {
        GameObject& item = c.item();
        place(item, {3, -4});
        // Copied before the meal, so the comparison does not depend on what becomes of the item
        // afterwards.
        const platform::Sprite sprite = item.getComponent<platform::SpriteRenderer>()->sprite;
        // The dummy from the first case may still be flying in the second, so the new one is found
        // as the one not active before.
        std::vector<GameObject*> flyingBefore;
        for (auto& d : match().dummyPlayers)
            if (d->activeSelf()) flyingBefore.push_back(d.get());
        body(0).onTriggerEnter2D(colliderOf(item));
        GameObject* launched = nullptr;
        for (auto& d : match().dummyPlayers)
            if (d->activeSelf() &&
                std::find(flyingBefore.begin(), flyingBefore.end(), d.get()) == flyingBefore.end())
                launched = d.get();
        ASSERT_NE(launched, nullptr) << c.what << " launches a dummy";
        // The flight starts where the item lay when it was eaten, not where it may be put next.
        EXPECT_EQ(launched->transform().position(), (platform::Vec3{3, -4, 0})) << c.what;
        const platform::Sprite& shown = launched->getComponent<platform::SpriteRenderer>()->sprite;
        EXPECT_TRUE(shown.texture == sprite.texture && shown.x == sprite.x && shown.y == sprite.y)
            << c.what << ": with the item's own look";
        EXPECT_EQ(launched->getComponent<game::dummyPlayer>()->targetPlayer.get(),
                  &body(0).gameObject())
            << c.what;
    }
}

}  // namespace
