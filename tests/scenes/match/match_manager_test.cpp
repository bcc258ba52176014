/*
 * Plays matches headless and checks their rules from outside: bot names, death drops, the
 * leaderboard, the camera, pausing and the ways a match ends. A typical test starts a match
 * through the fixture, sets masses, scales or positions by hand, calls a match method and steps
 * simulated time past the timer in question. A match can end by a death, which waits 2 s before
 * its result page, or by a quit, which shows it at once; either way it may count only once. The
 * store and session outlive a single startMatch, so loops over several matches compare running
 * totals.
 */
#include <gtest/gtest.h>

#include "game/frontend/result_page.h"
#include "game/match/cam_fallower.h"
#include "game/match/death_flash.h"
#include "game/match/dummy_player.h"
#include "game/match/food_pickup_type2.h"
#include "game/match/match_session.h"
#include "platform/core/pool.h"
#include "platform/render/camera.h"
#include "testkit/game_match_fixture.h"

namespace {

using platform::GameObject;
using platform::Vec3;

class MatchManager : public spintest::MatchFixture {};

TEST_F(MatchManager, TheNameCursorWrapsToTheFirstNameOfTheActiveList) {
    game::MatchSession::of(world).isForceOfflineMode = true;  // play online: gamer tags
    startMatch();
    auto& names = match().AIOnlinePlayrNames;
    ASSERT_EQ(names.size(), 379u);
    // The cursor moves on before a name is read, so it holds the index used last. From 377 the
    // first reset takes 378, the last of the 379 names, and the second wraps to 0, where the
    // cursor then stays.
    match().AIPlayerNameIndex = static_cast<int>(names.size()) - 2;
    bot(0).resetEnemy();
    EXPECT_EQ(bot(0).playerName, names.back());
    bot(1).resetEnemy();
    EXPECT_EQ(bot(1).playerName, names.front());
    EXPECT_EQ(match().AIPlayerNameIndex, 0);
    // Online spawns draw a search region of 8 to 12.
    EXPECT_GE(bot(1).enemyRegion, 8);
    EXPECT_LE(bot(1).enemyRegion, 12);
}

TEST_F(MatchManager, DummyPlayersRingAndHideOnTheirEarliestTimer) {
    startMatch();
    const int n = static_cast<int>(match().dummyPlayers.size());
    ASSERT_GT(n, 1);
    GameObject& dot = *world.find("food1");
    GameObject& eater = *match().myPlayerList[0];
    // One launch per slot fills the ring: launch i takes slot i, so the index ends at n - 1 and
    // the next launch has to wrap.
    for (int i = 0; i < n; ++i)
        match().launchDummyPlayer(dot, {}, eater);
    EXPECT_EQ(match().dummyPlayerIndex, n - 1);
    // The first slot is launched at 0 s and again at 0.1 s. The relaunch does not cancel the
    // pending hide, so the slot goes dark at 0.2 s; the check at about 0.22 s falls before the
    // second launch's own hide at 0.3 s.
    runSeconds(0.1);
    match().launchDummyPlayer(dot, {}, eater);  // the (n+1)-th reuses the first
    EXPECT_EQ(match().dummyPlayerIndex, 0);
    GameObject& first = *match().dummyPlayers[0];
    EXPECT_TRUE(first.activeSelf());
    runSeconds(0.12);  // the first launch's hide fires, 0.2 s after it
    EXPECT_FALSE(first.activeSelf());
}

TEST_F(MatchManager, TheEndOfAMatchStoresTheBestScoreAndTheCounters) {
    store().setInt("BestScore", 40);
    store().setInt("playedCountForVideo", 2);
    struct Case {
        int finalMass, best;
    };
    int played = 0;
    // The order of the cases matters because the stored best carries over: 40 only equals it, 41
    // replaces it, and 10 leaves 41 standing.
    for (const Case& c : {Case{40, 40}, Case{41, 41}, Case{10, 41}}) {
        startMatch();
        // The player's bodies sit the test out: they neither eat nor are eaten.
        for (auto& b : match().myPlayerList)
            b->setActive(false);
        game::MatchSession::of(world).myPlayerMass = c.finalMass;
        match().showResultPage(nullptr);
        // The two waits bracket the 2 s delay: at 1.9 s neither page nor count may have changed,
        // at 2.1 s both must have. The expected count is raised between them.
        runSeconds(1.9);
        EXPECT_EQ(store().getInt("playedCount", 0), played) << "written 2 s after the end";
        EXPECT_FALSE(game::ResultPage::mee->gameObject().activeSelf());
        runSeconds(0.2);
        ++played;
        EXPECT_TRUE(game::ResultPage::mee->gameObject().activeSelf());
        EXPECT_EQ(store().getInt("BestScore", 0), c.best) << c.finalMass;
        EXPECT_EQ(store().getInt("playedCount", 0), played);
        // This counter was seeded with 2, so it reads 3, 4 and 5 over the three matches while the
        // other two count up from zero.
        EXPECT_EQ(store().getInt("playedCountForVideo", 0), 2 + played);
        EXPECT_EQ(store().getInt("playedCountForUpgrade", 0), played);
    }
    // The level lives in the session, which startMatch does not reset, so it adds up over the
    // three finished matches.
    EXPECT_EQ(game::MatchSession::of(world).levelNumber, 3);
}

TEST_F(MatchManager, AMatchEndsOnceHoweverItsEndsCome) {
    // Quit, then lose the body left in the arena; or die, then quit during
    // the 2 s before the result page: either way one finished match.
    for (bool quitFirst : {true, false}) {
        startMatch();
        // The store keeps counting through both rounds, so each round measures the rise from its
        // own starting value.
        const int before = store().getInt("playedCount", 0);
        if (quitFirst) {
            match().pauseClick();
            match().pauseYesClick();
            // The quit has already finished the match, so this late end, as from the death of the
            // body left behind, must add nothing.
            match().showResultPage(nullptr);
        } else {
            match().showResultPage(nullptr);
            runSeconds(1);
            match().pauseClick();
            match().pauseYesClick();
        }
        // Three seconds outlast the delay of either call, so a second ending still waiting on its
        // timer would show in the counters.
        runSeconds(3);
        EXPECT_EQ(store().getInt("playedCount", 0), before + 1) << "quit first: " << quitFirst;
        // Both counters begin at zero and rise together, so one starting value serves for the two
        // checks.
        EXPECT_EQ(store().getInt("playedCountForUpgrade", 0), before + 1);
    }
}

TEST_F(MatchManager, PauseFreezesTheMatchAndQuittingCountsAsAFinishedMatch) {
    startMatch();
    // The copy is the body that glides away after the starting split, so comparing its exact
    // position shows whether the pause really holds it.
    const Vec3 copyAt = match().myPlayerList[1]->transform().position();
    match().pauseClick();
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_TRUE(match().pausePop->activeSelf());
    runSeconds(1);
    EXPECT_EQ(match().myPlayerList[1]->transform().position(), copyAt);
    match().pauseNoClick();
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(match().pausePop->activeSelf());

    // No best score is stored yet, so 12 beats the default of 0. Quitting must also restore the
    // time scale, or everything that runs on scaled time would stay frozen after the pause.
    game::MatchSession::of(world).myPlayerMass = 12;
    match().pauseClick();
    match().pauseYesClick();
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_TRUE(game::ResultPage::mee->gameObject().activeSelf());  // at once
    EXPECT_EQ(store().getInt("BestScore", 0), 12);
    EXPECT_EQ(store().getInt("playedCount", 0), 1);
    EXPECT_EQ(store().getInt("playedCountForVideo", 0), 1);
    EXPECT_EQ(store().getInt("playedCountForUpgrade", 0), 1);
    EXPECT_EQ(match().myPlayerList.size(), 2u);  // the bodies stay
}

TEST_F(MatchManager, DeathDropsGrowWithTheEatenBodysScaleUpToTheCap) {
    startMatch();
    parkBots();
    GameObject& victim = *match().AIPlayers[0];
    auto& pool = world.service<platform::ObjectPool>();
    struct Case {
        float scale;
        int dots;
    };
    // The counts fit fifty dots per unit of scale, cut down to a whole number and capped at 10:
    // 0.15 gives 7.5 and so 7 dots, 0.19 gives 9.5 and so 9, and 1.0 would give 50 but stops at
    // 10. A scale of zero drops nothing.
    for (const Case& c : {Case{0.1f, 5}, Case{0.15f, 7}, Case{0.19f, 9}, Case{0.2f, 10},
                          Case{1.0f, 10}, Case{0.0f, 0}}) {
        victim.transform().setLocalScale(c.scale);
        // Both counts are read afresh for each case, since dots dropped by earlier cases may still
        // be out of the pool.
        const size_t idleBefore = pool.idleCount("food_Die");
        const size_t madeBefore = pool.instanceCount("food_Die");
        match().generateFoodForDie(victim);
        EXPECT_EQ(match().lastDropCount(), c.dots) << c.scale;
        // A dot comes either from the idle ones or from a newly made instance, so both changes are
        // added. With 3 idle and 10 wanted, the idle count falls by 3 and the instance count rises
        // by 7.
        const size_t taken =
            idleBefore - pool.idleCount("food_Die") + (pool.instanceCount("food_Die") - madeBefore);
        EXPECT_EQ(static_cast<int>(taken), c.dots) << c.scale;
    }
}

TEST_F(MatchManager, DroppedDotsLandWithinTheFixedLimitsAndWaitBeforeTheyAreEdible) {
    startMatch();
    parkBots();
    GameObject& victim = *match().AIPlayers[0];
    // The victim lies half a unit from the right-hand limit of 27.5, so a spread to the right that
    // was not limited would soon pass it. Twenty drops of ten dots each give the spread many
    // chances.
    victim.transform().setPosition({27, 0, 0});
    victim.transform().setLocalScale(1.0f);
    for (int i = 0; i < 20; ++i)
        match().generateFoodForDie(victim);
    std::vector<game::foodPickUpType2*> dots = world.findObjectsOfType<game::foodPickUpType2>();
    ASSERT_FALSE(dots.empty());
    for (auto* d : dots) {
        EXPECT_LE(d->target().x, 27.5f);
        // The collider stays off at first, so a fresh dot cannot be eaten on the spot; 0.25 s
        // later it has to be on.
        EXPECT_FALSE(d->gameObject().getComponent<platform::Collider2D>()->enabled());
    }
    runSeconds(0.25);
    for (auto* d : dots)
        EXPECT_TRUE(d->gameObject().getComponent<platform::Collider2D>()->enabled());
}

// A dot that has come to rest on its target stops working out its step; it
// must still be pulled back when what it stands in moves, and set off again
// when it is relaunched.
TEST_F(MatchManager, ADroppedDotAtRestStillFollowsItsParentAndARelaunch) {
    GameObject& parent = world.createObject("Dots");
    // The parent is off the origin so that local and world positions differ. A dot that mixed the
    // two up would settle one unit away from its target on both axes.
    parent.transform().setLocalPosition({1, 1, 0});
    GameObject& from = world.createObject("Eaten");
    from.transform().setPosition({20, 0, 0});
    std::vector<game::foodPickUpType2*> dots;
    for (int i = 0; i < 8; ++i) {
        auto* d = world.createObject("dot", &parent).addComponent<game::foodPickUpType2>();
        d->setPosition(from);
        dots.push_back(d);
    }
    // Reads each dot's target anew, so the same check serves after a relaunch has chosen other
    // targets. It compares world positions, which is where a moved parent shows.
    auto expectAllOnTarget = [&](const char* when) {
        for (auto* d : dots) {
            const Vec3 at = d->transform().position();
            EXPECT_NEAR(at.x, d->target().x, 1e-3f) << when;
            EXPECT_NEAR(at.y, d->target().y, 1e-3f) << when;
        }
    };
    runSeconds(20);
    expectAllOnTarget("at rest");

    // Moving the parent carries the resting dots with it by (2, -3), away from their targets,
    // without any call to the dots themselves.
    parent.transform().setLocalPosition({3, -2, 0});
    runSeconds(20);
    expectAllOnTarget("after the parent moved");

    from.transform().setPosition({-10, 5, 0});
    for (auto* d : dots)
        d->setPosition(from);
    runSeconds(20);
    expectAllOnTarget("after a relaunch");
}

TEST_F(MatchManager, TheLeaderboardSortsByExchangeAndHidesSpareRows) {
    startMatch();
    auto& roster = match().playersListLB;
    roster.assign({match().AIPlayers[0], match().AIPlayers[1], match().AIPlayers[2]});
    bot(0).mass = 5, bot(0).playerName = "A";
    bot(1).mass = 5, bot(1).playerName = "B";
    bot(2).mass = 7, bot(2).playerName = "C";
    // Exchanging the first entry with any heavier one behind it turns A5 B5 C7 into C7 B5 A5.
    // Equal masses are not exchanged, so B stays ahead of A; a stable sort would give C, A, B and
    // fail here.
    match().setPlayersLB();
    ASSERT_EQ(roster.size(), 3u);
    EXPECT_EQ(roster[0]->getComponent<game::enemyController>()->playerName, "C");
    EXPECT_EQ(roster[1]->getComponent<game::enemyController>()->playerName, "B");
    EXPECT_EQ(roster[2]->getComponent<game::enemyController>()->playerName, "A");
    auto& rows = match().playersNameListLB;
    ASSERT_GT(rows.size(), 3u);
    EXPECT_EQ(rows[0]->getComponent<platform::Text>()->text, "C");
    // A row holds the name in its own text and the mass in the text of its first child.
    EXPECT_EQ(rows[0]->child(0)->getComponent<platform::Text>()->text, "7");
    EXPECT_TRUE(rows[2]->activeSelf());
    for (size_t k = 3; k < rows.size(); ++k)
        EXPECT_FALSE(rows[k]->activeSelf());
}

TEST_F(MatchManager, TheCameraCentresOnTheBodiesWithinItsLimits) {
    startMatch();
    GameObject& cam = platform::Camera::main(world)->gameObject();
    auto* follow = cam.getComponent<game::camFallower>();
    GameObject& a = *match().myPlayerList[0];
    GameObject& b = *match().myPlayerList[1];
    struct Case {
        Vec3 a, b;
        bool split;
        Vec3 camera;
    };
    const Case cases[] = {
        {{30, 10, 0}, {}, false, {24, 10, -10}},
        {{5, -40, 0}, {}, false, {5, -26.5f, -10}},
        {{0, 0, 0}, {10, 4, 0}, true, {5, 2, -10}},
    };
    // One body is followed directly, two by their midpoint: (0, 0) and (10, 4) give (5, 2). The
    // result is then held within limits, so x 30 becomes 24 and y -40 becomes -26.5, while z stays
    // at -10.
    for (const Case& c : cases) {
        // The list is shortened to make a one-body case, so a copy of it is kept and put back for
        // the next case.
        auto keep = match().myPlayerList;
        if (!c.split) match().myPlayerList.resize(1);
        a.transform().setPosition(c.a);
        b.transform().setPosition(c.b);
        // Called directly, so the camera is placed without a physics step that could move the
        // bodies first.
        follow->fixedUpdate();
        EXPECT_EQ(cam.transform().position(), c.camera);
        match().myPlayerList = keep;
    }
    // A third body is ignored.
    auto keep = match().myPlayerList;
    // The bodies still stand where the last case put them, so the midpoint must remain (5, 2)
    // wherever this bot is.
    match().myPlayerList.push_back(match().AIPlayers[0]);
    follow->fixedUpdate();
    EXPECT_EQ(cam.transform().position(), (Vec3{5, 2, -10}));
    match().myPlayerList = keep;
}

TEST_F(MatchManager, ADeathFlashesAndThePageNamesTheEaterAQuitShowsThePageAtOnce) {
    struct Case {
        const char* what;
        bool eaten;
    };
    for (const Case& c : {Case{"eaten", true}, Case{"quit", false}}) {
        startMatch();
        parkBots();
        // With the copies gone, losing the one remaining body ends the match.
        dropCopies();
        runFrames(1);
        auto* flasher = match().gameObject().getComponent<game::DeathFlash>();
        ASSERT_NE(flasher, nullptr);
        game::ResultPage& page = *game::ResultPage::mee;
        // Taken before the collision, because the flash must appear where the body was when it was
        // eaten.
        const Vec3 at = mainBody().transform().position();
        if (c.eaten) {
            game::enemyController& eater = bot(0);
            eater.mass = 20;
            body(0).mass = 3;
            // The contact is reported by hand, so no steering is needed to bring the two together;
            // masses of 20 against 3 decide who eats.
            body(0).onCollisionEnter2D(*eater.gameObject().getComponent<platform::Collider2D>());
            runFrames(1);
            EXPECT_TRUE(flasher->flashed()) << c.what;
            EXPECT_TRUE(flasher->flash->activeSelf()) << c.what;
            EXPECT_EQ(flasher->flash->transform().position(), (Vec3{at.x, at.y, 0})) << c.what;
            runSeconds(1.5);
            EXPECT_FALSE(page.gameObject().activeSelf()) << "the death has its moment first";
            runSeconds(0.6);
            ASSERT_TRUE(page.gameObject().activeSelf()) << c.what;
            EXPECT_TRUE(page.eatenByTxt->gameObject().activeSelf());
            EXPECT_EQ(page.eatenByTxt->text, "Eaten by " + eater.playerName);
        } else {
            match().pauseClick();
            match().pauseYesClick();
            EXPECT_TRUE(page.gameObject().activeSelf()) << "a quit shows the page at once";
            // The death above has its flash after one frame, so the quit is given the same frame
            // before its absence is checked.
            runFrames(1);
            EXPECT_FALSE(flasher->flashed()) << c.what;
            EXPECT_FALSE(page.eatenByTxt->gameObject().activeSelf()) << c.what;
        }
    }
}

}  // namespace
