// The run report's match records against matches whose end the test makes:
// the last body eaten by a bot it names, and a quit from the pause popup.
#include <gtest/gtest.h>

#include "app/match_watch.h"
#include "game/match/match_session.h"
#include "testkit/game_match_fixture.h"

namespace app {
namespace {

class MatchRecords : public spintest::MatchFixture {
  protected:
    MatchWatch watch;
    void play(double seconds) {
        for (int i = 0, n = int(seconds * 60); i < n; ++i) {
            runFrames(1);
            watch.observe(world);
        }
    }
    void begin() {
        startMatch();
        watch.observe(world);
        parkBots();
        play(0.5);
    }
};

TEST_F(MatchRecords, ALastBodyEatenByANamedBot) {
    game::MatchSession::of(world).isForceOfflineMode = false;
    begin();
    // One body of mass 6 that has eaten one bot, then meets a heavier bot.
    dropCopies();
    play(0.1);
    body(0).mass = 6;
    game::enemyController& prey = bot(1);
    prey.mass = 2;
    body(0).onCollisionEnter2D(colliderOf(prey.gameObject()));
    ASSERT_EQ(match().enemiesKilledCount, 1);
    play(1);
    game::enemyController& eater = bot(0);
    eater.mass = 40;
    const std::string eaterName = eater.playerName;
    ASSERT_FALSE(eaterName.empty());
    const double deathAt = world.time().unscaledTime;
    body(0).onCollisionEnter2D(colliderOf(eater.gameObject()));
    play(1);
    EXPECT_TRUE(watch.matches().empty()) << "the page comes 2 s after the death";
    play(1.5);

    ASSERT_EQ(watch.matches().size(), 1u);
    ASSERT_EQ(watch.matchesFinished(), 1);
    const MatchRecord& r = watch.matches()[0];
    EXPECT_EQ(r.mode, "ai");
    EXPECT_TRUE(r.eaten);
    EXPECT_EQ(r.eaterName, eaterName);
    EXPECT_EQ(r.eaterMass, 45);  // it gained 5 by eating
    EXPECT_NEAR(r.endSeconds, deathAt, 1.0 / 60 + 1e-9);
    EXPECT_LT(r.startSeconds, r.endSeconds);
    EXPECT_EQ(r.finalSize, 11);  // 6 + 5 for the bot, as the page shows
    EXPECT_EQ(r.peakMass, 11);
    EXPECT_EQ(r.botsEaten, 1);
    EXPECT_EQ(r.splits, 1);  // the split every match starts with
    EXPECT_EQ(r.merges, 0);
    ASSERT_TRUE(r.firstBotSeconds);
    EXPECT_NEAR(*r.firstBotSeconds, 0.6, 0.05);

    // The arena runs on under the page: nothing more is recorded.
    play(2);
    EXPECT_EQ(watch.matches().size(), 1u);
}

TEST_F(MatchRecords, AQuitKeepsTheBodiesAndNamesNoEater) {
    begin();
    // The two halves of the start merge (as many contacts as the scene asks).
    body(0).mass = 20;
    body(1).mass = 9;
    game::playerController& first = body(0);
    platform::GameObject& second = body(1).gameObject();
    for (int i = 0; i < match().splitCombineCount; ++i)
        first.onCollisionStay2D(colliderOf(second));
    ASSERT_EQ(match().myPlayerList.size(), 1u);
    play(0.2);
    match().pauseClick();
    play(0.3);
    match().pauseYesClick();
    play(0.1);

    ASSERT_EQ(watch.matches().size(), 1u);
    const MatchRecord& r = watch.matches()[0];
    EXPECT_EQ(r.mode, "online");
    EXPECT_FALSE(r.eaten);
    EXPECT_TRUE(r.eaterName.empty());
    EXPECT_EQ(r.finalSize, 29);
    EXPECT_EQ(r.peakMass, 29);
    EXPECT_EQ(r.merges, 1);
    EXPECT_EQ(r.botsEaten, 0);
    EXPECT_FALSE(r.firstBotSeconds);
    EXPECT_NEAR(r.endSeconds - r.startSeconds, 1.0, 0.05);  // quit at once, no 2 s wait
}

}  // namespace
}  // namespace app
