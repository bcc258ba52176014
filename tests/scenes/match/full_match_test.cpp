// A whole match steered by a scripted joystick (the axis input, as keys or a
// game pad would give it): it eats dots, takes a coin and a booster, eats a
// bot, splits and loses a body to a heavier bot, and finally dies. Then the
// result page and the saved counters are checked.
#include <gtest/gtest.h>

#include <limits>

#include "game/frontend/result_page.h"
#include "game/match/match_session.h"
#include "game/pickups/coin_controller.h"
#include "game/pickups/food_pickup.h"
#include "game/pickups/speed_booster.h"
#include "platform/input/input.h"
#include "testkit/game_match_fixture.h"

namespace {

using platform::GameObject;
using platform::Vec3;

// One long test plays a match by steering toward the nearest object that suits the current goal,
// one frame at a time, until the player has no bodies left. Each pass reads the state, moves the
// goal on if it has been met, picks a target, sets the axes and runs a frame, then compares the
// state before and after to count dots and notice a lost body. The goals come in a fixed order
// because later ones need the size gained earlier. After the death it checks the result page, the
// stored counters and the way back to the menu.
class FullMatch : public spintest::MatchFixture {
  protected:
    enum class Goal { Coin, Booster, Bot, Dots, LoseABody, Die };

    // Looks only at objects with an enabled collider and returns null if none is accepted. At
    // equal distances the first one found stays.
    template <class T>
    GameObject* nearest(Vec3 from, T&& accept) {
        GameObject* best = nullptr;
        float bestD = std::numeric_limits<float>::max();
        for (auto* c : world.findObjectsOfType<platform::Collider2D>()) {
            GameObject& o = c->gameObject();
            if (!c->enabled() || !accept(o)) continue;
            const float d = platform::distance(from, o.transform().position());
            if (d < bestD) bestD = d, best = &o;
        }
        return best;
    }
    // Only for objects that carry an enemyController; the callers test the Enemy tag first, and &&
    // keeps others from getting here.
    int botMass(const GameObject& o) { return o.getComponent<game::enemyController>()->mass; }

    // Gives the stick a fixed tilt of 0.2 whatever the distance: a target 3 right and 4 up gives
    // (0.12, 0.16). With no target or no body both axes go to 0, so the last direction is not
    // held.
    void steerTo(GameObject* target) {
        auto& input = platform::inputOf(world);
        platform::Vec2 d{};
        if (target && !match().myPlayerList.empty())
            d = (target->transform().position() - match().myPlayerList[0]->transform().position())
                    .xy()
                    .normalized() *
                0.2f;
        input.setAxis("Horizontal", d.x);
        input.setAxis("Vertical", d.y);
    }
};

TEST_F(FullMatch, ScriptedJoystickPlaysAMatchToTheResultPage) {
    game::MatchSession::of(world).isForceOfflineMode = false;
    game::MatchSession::of(world).startWithBigSize = true;  // 13 and 12: not every bot's first meal
    store().setInt("BestScore", 3);
    startMatch(11);
    const int normalSpin = match().fidgetInitialSpeed;
    bool boosted = false, lostABody = false;
    int dotsEaten = 0;
    Goal goal = Goal::Coin;
    double diedAt = -1;
    // The 600 s of game time keep a match that never ends from hanging the test; diedAt then stays
    // at -1 and the assertion after the loop names the goal it was stuck on.
    while (world.time().time < 600 && diedAt < 0) {
        auto& bodies = match().myPlayerList;
        if (bodies.empty()) {
            diedAt = world.time().time;
            break;
        }
        GameObject& mainObj = *bodies[0];
        auto* main = mainObj.getComponent<game::playerController>();
        const Vec3 at = mainObj.transform().position();
        const int mass = main->mass;
        // Remembered once seen, as the test needs to know that a boost happened, not that it still
        // lasts.
        boosted = boosted || main->speedOfFidget > normalSpin;
        GameObject* target = nullptr;
        // The checks run in order, so one frame can pass several goals: a booster picked up on the
        // way to the coin counts as soon as the coin is taken.
        if (goal == Goal::Coin && match().coinsCollectedCount > 0) goal = Goal::Booster;
        if (goal == Goal::Booster && boosted) goal = Goal::Bot;
        if (goal == Goal::Bot && match().enemiesKilledCount > 0) goal = Goal::Dots;
        // Splitting waits for ten dots, a body large enough to split, and a single body, so that
        // there are exactly two afterwards.
        if (goal == Goal::Dots && dotsEaten >= 10 &&
            main->defalutScaleValue >= match().splitScaleValue && bodies.size() == 1) {
            match().splitClick();
            goal = Goal::LoseABody;
        }
        if (goal == Goal::LoseABody && lostABody) goal = Goal::Die;
        switch (goal) {
            case Goal::Coin:
                target = nearest(at, [](GameObject& o) { return o.compareTag("coin"); });
                break;
            case Goal::Booster:
                // Matches any tag that begins with SpeedBooster, whatever follows it.
                target =
                    nearest(at, [](GameObject& o) { return o.tag.rfind("SpeedBooster", 0) == 0; });
                break;
            case Goal::Bot:
                // Compared with the main body's mass. A bot of equal mass is no target here, nor
                // for the two goals that look for a heavier one.
                target = nearest(
                    at, [&](GameObject& o) { return o.compareTag("Enemy") && botMass(o) < mass; });
                break;
            case Goal::Dots:
                target = nearest(at, [](GameObject& o) { return o.compareTag("food"); });
                break;
            case Goal::LoseABody:
            case Goal::Die:
                target = nearest(
                    at, [&](GameObject& o) { return o.compareTag("Enemy") && botMass(o) > mass; });
                break;
        }
        // Food on the way to anything counts too.
        const size_t before = bodies.size();
        const int massBefore = mass;
        steerTo(target);
        runFrames(1);
        // The main body may be gone after the frame, so its address is compared before its mass is
        // read. Only a gain of exactly one counts as a dot: 20 to 21 does, 20 to 25 does not.
        if (!match().myPlayerList.empty() && match().myPlayerList[0].get() == &mainObj &&
            main->mass == massBefore + 1)
            ++dotsEaten;
        // Needs two bodies before the frame and one after it that is not the old main body. Losing
        // the copy instead does not count.
        if (goal == Goal::LoseABody && before == 2 && match().myPlayerList.size() == 1 &&
            match().myPlayerList[0].get() != &mainObj)
            lostABody = true;  // the main body went, the copy took over
    }
    ASSERT_GE(diedAt, 0) << "the match did not end; goal " << static_cast<int>(goal);
    EXPECT_GT(match().coinsCollectedCount, 0);
    EXPECT_TRUE(boosted);
    EXPECT_GT(match().enemiesKilledCount, 0);
    EXPECT_GE(dotsEaten, 10);
    EXPECT_TRUE(lostABody);

    auto& page = *game::ResultPage::mee;
    // Checks either side of two seconds after the death: at 1.9 s there is no page and no counted
    // match, at 2.1 s there are both.
    runSeconds(1.9);
    EXPECT_FALSE(page.gameObject().activeSelf());
    EXPECT_EQ(store().getInt("playedCount", 0), 0);
    runSeconds(0.2);
    ASSERT_TRUE(page.gameObject().activeSelf());
    EXPECT_EQ(page.sizeCount->text, std::to_string(game::MatchSession::of(world).myPlayerMass));
    EXPECT_EQ(page.enemiesCollectedCount->text, std::to_string(match().enemiesKilledCount));
    EXPECT_EQ(page.coinsTxt->text, std::to_string(match().coinsCollectedCount));
    // The record stored before the match was 3, so a smaller final size must leave it and a larger
    // one replace it.
    EXPECT_EQ(store().getInt("BestScore", 0),
              std::max(3, game::MatchSession::of(world).myPlayerMass));
    EXPECT_EQ(store().getInt("playedCount", 0), 1);
    EXPECT_EQ(store().getInt("playedCountForVideo", 0), 1);
    EXPECT_EQ(store().getInt("playedCountForUpgrade", 0), 1);
    // The purse was empty before the match, so it now holds just the coins collected in it.
    EXPECT_EQ(store().getInt("STORECOINS", 0), match().coinsCollectedCount);
    std::printf("[ measured ] died at %.1f s: size %d, %d bots eaten, %d coins, %d dots\n", diedAt,
                game::MatchSession::of(world).myPlayerMass, match().enemiesKilledCount,
                match().coinsCollectedCount, dotsEaten);

    // The arena runs on under the page; the play button goes to the menu.
    runSeconds(1);
    page.playClick();
    runFrames(1);
    EXPECT_EQ(world.sceneName(), "Menu");
}

}  // namespace
