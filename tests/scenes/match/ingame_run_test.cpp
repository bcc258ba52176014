// A whole minute of the match scene, headless: the start, the bots' names and
// movement, the constant food field and the allocation-free steady state.
#include <gtest/gtest.h>

#include <cstdio>

#include "content/text/bot_names.h"
#include "game/match/food_pickup_type2.h"
#include "game/match/match_session.h"
#include "game/pickups/food_pickup.h"
#include "game/pickups/speed_booster.h"
#include "game/spinners/enemy_controller.h"
#include "platform/core/world.h"
#include "scenes/ingame_config.h"
#include "testkit/allocation_counter.h"
#include "testkit/game_match_fixture.h"

namespace {

using game::enemyController;
using platform::GameObject;

int activeFoodCount(platform::World& world) {
    int n = 0;
    for (auto* dot : world.findObjectsOfType<game::foodPickUp>())
        if (dot->gameObject().activeInHierarchy()) ++n;
    return n;
}

class InGameRun : public spintest::MatchFixture {};

TEST_F(InGameRun, AMinuteOfPlayStartsSplitNamesBotsKeepsFoodAndStopsAllocating) {
    world.random().setSeed(7);
    game::MatchSession::of(world).isForceOfflineMode = false;  // play against the AI: given names
    loadMatch();
    runFrames(1);

    // Two bodies that glide apart.
    ASSERT_EQ(match().myPlayerList.size(), 2u);
    GameObject& a = *match().myPlayerList[0];
    GameObject& b = *match().myPlayerList[1];
    EXPECT_FLOAT_EQ(platform::distance(a.transform().position(), b.transform().position()), 0.0f);
    runSeconds(0.25);
    const float apart = platform::distance(a.transform().position(), b.transform().position());
    EXPECT_GT(apart, 3.0f);
    EXPECT_LE(apart, 5.0f + 1e-3f);

    // Consecutive names from the play-against-AI list, from the cursor's start + 1.
    const auto names = game::splitNameList(content::offlinePlayerNames());
    const int bots = static_cast<int>(match().AIPlayers.size());
    ASSERT_EQ(bots, game::ingame::kBotCount);
    const int start = match().AIPlayerNameIndex - bots;
    ASSERT_GE(start, 0);
    ASSERT_LT(start, static_cast<int>(names.size()) - bots);
    std::vector<platform::Vec3> startPlaces;
    for (int i = 0; i < bots; ++i) {
        auto* bot = match().AIPlayers[i]->getComponent<enemyController>();
        EXPECT_EQ(bot->playerName, names[start + 1 + i]) << "bot " << i;
        startPlaces.push_back(bot->transform().position());
    }

    const int food = activeFoodCount(world);
    EXPECT_EQ(food, game::ingame::kFoodDotCount);

    // Warm up, then watch every fixed step of the rest of the minute, the
    // quiet ones apart from those in which a body was eaten (a spray of
    // dropped dots, each with its grace timer) or a booster taken (its
    // wind-down timer), the busiest steps a match has.
    runSeconds(20);
    std::vector<game::foodPickUpType2*> dropped;
    std::vector<game::SpeedBooster*> boosters;
    std::vector<game::foodPickUp*> dots;
    dropped.reserve(4096);
    boosters.reserve(64);
    dots.reserve(1024);
    std::vector<platform::Vec3> targets(4096), boosterPlaces(64);
    auto snapshot = [&] {
        world.findObjectsOfType(dropped);
        world.findObjectsOfType(boosters);
        for (size_t i = 0; i < dropped.size(); ++i)
            targets[i] = dropped[i]->target();
        for (size_t i = 0; i < boosters.size(); ++i)
            boosterPlaces[i] = boosters[i]->transform().position();
    };
    auto eventHappened = [&] {
        size_t before = dropped.size();
        world.findObjectsOfType(dropped);
        if (dropped.size() != before) return true;
        for (size_t i = 0; i < dropped.size(); ++i)
            if (!(dropped[i]->target() == targets[i])) return true;
        for (size_t i = 0; i < boosters.size(); ++i)
            if (!(boosters[i]->transform().position() == boosterPlaces[i])) return true;
        return false;
    };
    int quietSteps = 0, eventSteps = 0;
    long quietAllocations = 0, eventAllocations = 0;
    for (int step = 0; step < 40 * 50; ++step) {
        snapshot();
        const long allocated = long(spintest::allocationsDuring([&] { runFixedSteps(1); }));
        if (eventHappened()) {
            ++eventSteps;
            eventAllocations += allocated;
        } else {
            ++quietSteps;
            quietAllocations += allocated;
        }
        if (step % 50 == 0) {
            world.findObjectsOfType(dots);
            int active = 0;
            for (auto* d : dots)
                active += d->gameObject().activeInHierarchy();
            ASSERT_EQ(active, food) << "at step " << step;
        }
    }
    std::printf("[ measured ] %d quiet steps, %ld allocations; %d event steps, %ld allocations\n",
                quietSteps, quietAllocations, eventSteps, eventAllocations);
    EXPECT_GT(quietSteps, 1500);
    EXPECT_GT(eventSteps, 0) << "bots should eat and take boosters within a minute";
    // Once warm, nothing allocates: not a quiet step, and not a meal either
    // (timers re-armed on a meal keep interned names; the dropped-dot pool is
    // prewarmed past what a match keeps on the floor).
    if (spintest::allocationsSupported()) {
        EXPECT_EQ(quietAllocations, 0) << "in " << quietSteps << " quiet steps";
        EXPECT_EQ(eventAllocations, 0) << "in " << eventSteps << " steps with a meal or a booster";
    }

    int moved = 0;
    for (int i = 0; i < bots; ++i)
        if (platform::distance(match().AIPlayers[i]->transform().position(), startPlaces[i]) > 1)
            ++moved;
    EXPECT_EQ(moved, bots);
}

}  // namespace
