#include <gtest/gtest.h>

#include <algorithm>

#include "game/match/game_manager.h"
#include "platform/physics/collider2d.h"
#include "testkit/game_match_fixture.h"

namespace {

using platform::Vec2;

float radiusOf(const platform::GameObject& o) {
    return o.getComponent<platform::CircleCollider2D>()->worldRadius();
}

class SpawnClearance : public spintest::MatchFixture {};

// Crowded spots: the arena shrunk around the player so that much of it is
// within reach, the player in a corner, split in two with a half still
// gliding out, or grown. A bot that could eat a body never appears within
// the margin of it; one that could not is free to appear anywhere.
TEST_F(SpawnClearance, ABotThatCouldEatAPlayerBodyNeverAppearsWithinReachOfIt) {
    struct Spot {
        const char* what;
        Vec2 arenaMin, arenaMax;
        Vec2 player;
        int playerMass;
        int botMassMin, botMassMax;
        bool split;
    };
    const Spot spots[] = {
        {"small arena, mass 0 player", {-9, -9}, {9, 9}, {0, 0}, 0, 1, 12, false},
        {"player in a corner", {-9, -9}, {9, 9}, {-9, -9}, 0, 1, 12, false},
        {"as heavy as the player", {-9, -9}, {9, 9}, {2, 1}, 5, 5, 6, false},
        {"split, a half on its way", {-12, -12}, {12, 12}, {0, 0}, 40, 41, 60, true},
        {"a grown player, heavier bots", {-14, -14}, {14, 14}, {3, 0}, 90, 100, 140, false},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.what);
        startMatch();
        parkBots();
        game::GameManager& m = match();
        dropCopies();
        runFrames(1);
        body(0).mass = spot.playerMass;
        body(0).setScaleValue();
        body(0).transform().setLocalScale(body(0).defalutScaleValue);
        place(*m.myPlayerList[0], spot.player);
        if (spot.split) {
            m.splitClick();
            ASSERT_EQ(m.myPlayerList.size(), 2u);
        }
        m.Min = spot.arenaMin;
        m.Max = spot.arenaMax;
        game::enemyController& b = bot(0);
        b.respawnMassMin = spot.botMassMin;
        b.respawnMassMax = spot.botMassMax;
        // A bot covers speedValue / 2 units a second: the room is its first
        // two seconds of motion.
        auto margin = [&] { return b.speedValue; };
        float closest = 1e9f;
        for (int i = 0; i < 300; ++i) {
            b.resetEnemy();
            const Vec2 at = b.transform().position().xy();
            ASSERT_GE(at.x, spot.arenaMin.x);
            ASSERT_LE(at.x, spot.arenaMax.x);
            ASSERT_GE(at.y, spot.arenaMin.y);
            ASSERT_LE(at.y, spot.arenaMax.y);
            for (const auto& ref : m.myPlayerList) {
                auto& p = *ref->getComponent<game::playerController>();
                // Where a half gliding out of a split may be: anywhere on
                // its way.
                const Vec2 from = ref->transform().position().xy();
                const bool gliding = !p.readyToCollide && m.myPlayerList.size() > 1;
                const Vec2 to = gliding ? p.splitTargetPos.xy() : from;
                float gap = 1e9f;
                for (int k = 0; k <= 20; ++k) {
                    const Vec2 on = from + (to - from) * (static_cast<float>(k) / 20);
                    gap = std::min(gap,
                                   (at - on).length() - radiusOf(*ref) - radiusOf(b.gameObject()));
                }
                closest = std::min(closest, gap - margin());
                ASSERT_GE(gap, margin() - 1e-3f)
                    << "bot of mass " << b.mass << " at (" << at.x << ", " << at.y
                    << ") by a body of mass " << p.mass;
            }
        }
        // The room left was used, not avoided: spawns came near the edge.
        EXPECT_LT(closest, 2.0f);
    }
}

TEST_F(SpawnClearance, ALighterBotMayAppearRightBesideThePlayer) {
    startMatch();
    parkBots();
    dropCopies();
    runFrames(1);
    body(0).mass = 50;
    place(*match().myPlayerList[0], {0, 0});
    match().Min = {-4, -4};
    match().Max = {4, 4};
    game::enemyController& b = bot(0);
    b.respawnMassMin = 0;
    b.respawnMassMax = 12;
    float nearest = 1e9f;
    for (int i = 0; i < 50; ++i) {
        b.resetEnemy();
        nearest = std::min(nearest, b.transform().position().xy().length());
    }
    EXPECT_LT(nearest, 1.5f);
}

// With no clear place in the arena, the spawn still ends, inside it.
TEST_F(SpawnClearance, AnArenaWithNoClearPlaceStillGetsItsBot) {
    startMatch();
    parkBots();
    place(*match().myPlayerList[0], {0, 0});
    match().Min = {-1, -1};
    match().Max = {1, 1};
    game::enemyController& b = bot(0);
    b.respawnMassMin = 11;
    b.respawnMassMax = 12;
    b.resetEnemy();
    const Vec2 at = b.transform().position().xy();
    EXPECT_LE(std::max(std::abs(at.x), std::abs(at.y)), 1.0f);
    EXPECT_EQ(b.mass, 11);
}

}  // namespace
