/*
 * Checks how a player's body is divided in two: how the mass is shared, where the copy is sent and
 * that both bodies stay in the arena. Every match begins with such a split, and splitClick makes
 * further ones once the fixture has dropped the earlier copies. The copy's target lies 5 units to
 * one side of the main body, on a side without a bot; if all four are taken, it lies on a
 * diagonal.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/match/match_session.h"
#include "testkit/game_match_fixture.h"

namespace {

using platform::Vec2;
using platform::Vec3;

class Split : public spintest::MatchFixture {};

TEST_F(Split, EveryMatchStartsWithTwoBodiesAndHalvesABigStart) {
    game::MatchSession::of(world).startWithBigSize = true;
    startMatch();
    ASSERT_EQ(match().myPlayerList.size(), 2u);
    // The big start is used up by the match it was set for; its 25 units are already shared out as
    // 13 and 12.
    EXPECT_FALSE(game::MatchSession::of(world).startWithBigSize);
    EXPECT_EQ(body(0).mass, 13);
    EXPECT_EQ(body(1).mass, 12);
    EXPECT_EQ(match().myPlayerList[1]->name, "player1");
    EXPECT_EQ(body(1).playerID, 2);
    // The static reference moves on to the newest body, so after a split it means the copy and not
    // the main body.
    EXPECT_EQ(game::playerController::mee.get(), &body(1));
}

TEST_F(Split, MassesAreHalvedWithTheOddUnitOnTheMainBody) {
    startMatch();
    parkBots();
    struct Case {
        int mass, main, copy;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{7, 4, 3}, Case{25, 13, 12}, Case{60, 30, 30}}) {
        // The copy from the start or the previous case must go first, so that each split begins
        // with one body and ends with two.
        dropCopies();
        body(0).mass = c.mass;
        match().splitClick();
        ASSERT_EQ(match().myPlayerList.size(), 2u);
        EXPECT_EQ(body(0).mass, c.main) << c.mass;
        EXPECT_EQ(body(1).mass, c.copy) << c.mass;
        EXPECT_FALSE(body(1).readyToCollide);
        EXPECT_FALSE(match().splitBtn->activeSelf());
        // Measures the target and not the copy's present position, because the copy still has to
        // glide there.
        const Vec3 offset =
            body(1).splitTargetPos - match().myPlayerList[0]->transform().position();
        EXPECT_FLOAT_EQ(offset.length(), 5.0f) << c.mass;
    }
}

// The copy's target offset for a given set of bots around the main body,
// over enough seeds to see every drawn side order.
std::set<std::pair<int, int>> offsetsSeen(spintest::MatchFixture& f, game::GameManager& m,
                                          platform::World& world, Vec2 mainAt,
                                          const std::vector<Vec2>& botOffsets,
                                          std::function<void()> dropCopies,
                                          std::function<platform::GameObject&()> mainObj) {
    std::set<std::pair<int, int>> seen;
    for (int trial = 0; trial < 40; ++trial) {
        dropCopies();
        for (size_t i = 0; i < m.AIPlayers.size(); ++i) {
            // Bots without a given offset are put in a far corner, where they cannot block a side.
            Vec2 p = i < botOffsets.size() ? mainAt + botOffsets[i] : Vec2{26, 27};
            m.AIPlayers[i]->transform().setPosition({p.x, p.y, 0});
        }
        mainObj().transform().setPosition({mainAt.x, mainAt.y, 0});
        // The positions were set on the transforms, so physics has to take them over before the
        // split looks for bots around the body.
        platform::physicsOf(world).syncTransforms();
        m.splitClick();
        auto* copy = m.myPlayerList.back()->getComponent<game::playerController>();
        Vec3 d = copy->splitTargetPos - Vec3{mainAt.x, mainAt.y, 0};
        // Rounding to whole units removes float noise, so that equal directions fall together in
        // the set.
        seen.insert({static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y))});
    }
    (void)f;
    return seen;
}

TEST_F(Split, TheCopyGoesToASideWithNoBot) {
    startMatch();
    using Seen = std::set<std::pair<int, int>>;
    struct Case {
        const char* what;
        Vec2 mainAt;
        std::vector<Vec2> bots;
        Seen expected;
    };
    // With all four sides blocked, each axis points back towards the centre: from (10, -3) the
    // copy goes by -5 in x and +5 in y. A coordinate of exactly 0 counts as the low side and gives
    // +5.
    const Case cases[] = {
        {"no bot: any side", {0, 0}, {}, {{5, 0}, {-5, 0}, {0, 5}, {0, -5}}},
        {"bot on the right", {0, 0}, {{3, 0}}, {{-5, 0}, {0, 5}, {0, -5}}},
        {"bots all round, right of centre",
         {10, -3},
         {{3, 0}, {-3, 0}, {0, 3}, {0, -3}},
         {{-5, 5}}},
        {"bots all round, at the centre", {0, 0}, {{3, 0}, {-3, 0}, {0, 3}, {0, -3}}, {{5, 5}}},
    };
    for (const Case& c : cases) {
        Seen seen = offsetsSeen(
            *this, match(), world, c.mainAt, c.bots, [this] { dropCopies(); },
            [this]() -> platform::GameObject& { return *match().myPlayerList[0]; });
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

}  // namespace

namespace {

TEST_F(Split, ACopySplitAtTheWallStaysInsideTheArena) {
    startMatch();
    parkBots();
    for (int trial = 0; trial < 8; ++trial) {
        dropCopies();
        // In this corner a full step of 5 to the right would reach x 32, and one downwards y
        // -32.5. Several trials are made because the side can differ, and only the two near walls
        // are checked.
        place(*match().myPlayerList[0], {27, -27.5f});
        match().splitClick();
        runSeconds(0.3);
        for (auto& b : match().myPlayerList) {
            const platform::Vec3 p = b->transform().position();
            EXPECT_LE(p.x, match().Max.x);
            EXPECT_GE(p.y, match().Min.y);
        }
    }
}

}  // namespace
