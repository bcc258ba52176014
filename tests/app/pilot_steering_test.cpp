#include "app/pilot_steering.h"

#include <algorithm>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "game/input/virtualjoystick.h"

namespace app {
namespace {

using platform::Vec2;

ArenaSight sightOf(int myMass) {
    ArenaSight s;
    s.seesMe = true;
    s.me = SeenBody{{0, 0}, 0.5f, myMass, true, {}};
    return s;
}

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

TEST(PilotSteering, RunsFromAHeavierBodyCloseByEvenPastFood) {
    ArenaSight s = sightOf(10);
    s.others.push_back({{2, 0}, 0.8f, 30, false, {}});
    s.pickups.push_back({{1, 0}, 1, {}});  // food right next to the threat
    SteeringMemory m;
    Vec2 h = headingFor(PilotModel::Good, s, m, 0.02f);
    EXPECT_LT(h.x, -0.9f);
    EXPECT_NEAR(h.length(), 1.0f, 1e-4f);
}

TEST(PilotSteering, IgnoresHeavierBodiesFarAwayAndEqualOnes) {
    ArenaSight s = sightOf(10);
    s.others.push_back({{15, 0}, 0.8f, 30, false, {}});    // far
    s.others.push_back({{0, 1.5f}, 0.5f, 10, false, {}});  // equal masses never eat each other
    s.pickups.push_back({{-3, 0}, 1, {}});
    SeenBody mine{{0, -1}, 0.5f, 50, true, {}};  // my own other half is no threat
    s.others.push_back(mine);
    SteeringMemory m;
    Vec2 h = headingFor(PilotModel::Good, s, m, 0.02f);
    EXPECT_LT(h.x, -0.99f) << h.x << "," << h.y;
}

TEST(PilotSteering, ChasesALighterBodyOverAFewDots) {
    ArenaSight s = sightOf(20);
    s.others.push_back({{0, 4}, 0.4f, 5, false, {}});
    s.pickups.push_back({{3, 0}, 1, {}});
    SteeringMemory m;
    Vec2 h = headingFor(PilotModel::Good, s, m, 0.02f);
    EXPECT_GT(h.y, 0.99f);
}

TEST(PilotSteering, RoamsWithNothingInSightAndTurnsWhenStuck) {
    ArenaSight s = sightOf(0);
    SteeringMemory m;
    Vec2 first = headingFor(PilotModel::Good, s, m, 0.02f);
    EXPECT_NEAR(first.length(), 1.0f, 1e-4f);
    // The body does not move for a second: a wall.
    Vec2 later = first;
    for (int i = 0; i < 50; ++i)
        later = headingFor(PilotModel::Good, s, m, 0.02f);
    EXPECT_LT(dot(first, later), 0.5f);
}

TEST(PilotSteering, NoBodyOfMineMeansNoStick) {
    ArenaSight s;
    SteeringMemory m;
    Vec2 h = headingFor(PilotModel::Good, s, m, 0.02f);
    EXPECT_EQ(h.x, 0);
    EXPECT_EQ(h.y, 0);
}

TEST(PilotSteering, SplitsOnlyWhenNoBodyNearbyWouldOutweighAHalf) {
    ArenaSight s = sightOf(40);
    s.others.push_back({{30, 0}, 1.0f, 200, false, {}});  // heavy but far away
    s.others.push_back({{3, 0}, 0.5f, 15, false, {}});    // lighter than a half
    s.others.push_back({{0, 2}, 0.5f, 90, true, {}});     // my own other body
    EXPECT_TRUE(safeToSplit(s));
    s.others.push_back({{5, 0}, 0.5f, 21, false, {}});  // would eat a half of 20
    EXPECT_FALSE(safeToSplit(s));
    EXPECT_FALSE(safeToSplit(ArenaSight{}));
}

TEST(PilotSteering, TheStickPointsExactlyWhereTheHeadingDoesAtFullDeflection) {
    // Nearly along an axis, diagonal, and in between: the joystick clamps
    // each axis to its longest direction, and the clamped stick must keep
    // the heading's angle and still give full deflection.
    const float r = game::Virtualjoystick::kMaxDirectionLength;
    for (Vec2 heading : {Vec2{1, 0.1f}, Vec2{0.6f, -0.8f}, Vec2{-0.7071f, -0.7071f}, Vec2{0, 1},
                         Vec2{-0.98f, 0.2f}}) {
        const Vec2 st = stickFor(heading);
        const Vec2 clamped{std::clamp(st.x, -r, r), std::clamp(st.y, -r, r)};
        EXPECT_NEAR(std::atan2(clamped.y, clamped.x), std::atan2(heading.y, heading.x), 1e-5f)
            << heading.x << "," << heading.y;
        EXPECT_GE(clamped.length(), r - 1e-6f);
    }
    EXPECT_EQ(stickFor(Vec2{}).x, 0);
}

// One arena for every model: a heavier body close on the right, a second
// heavier one further up, a lighter body to chase behind the near threat, a
// dot just beside that threat and one down on the left.
ArenaSight crowdedSight() {
    ArenaSight s = sightOf(20);
    s.others.push_back({{2.5f, 0}, 0.8f, 40, false, {}});
    s.others.push_back({{0, 6}, 0.8f, 90, false, {}});
    s.others.push_back({{5, 0}, 0.4f, 5, false, {}});
    s.pickups.push_back({{1.5f, 0.2f}, 1, {}});
    s.pickups.push_back({{-2, -2}, 1, {}});
    return s;
}

TEST(PilotModels, EachModelSteersItsOwnWayInTheSameArena) {
    struct Case {
        PilotModel model;
        std::function<bool(Vec2)> holds;
        const char* what;
    };
    const Case cases[] = {
        {PilotModel::Good, [](Vec2 h) { return h.x < -0.5f && h.y < -0.1f; }, "runs left, along the dot"},
        {PilotModel::Greedy, [](Vec2 h) { return h.x > 0.99f; }, "chases past the threat"},
        {PilotModel::FleeOnly, [](Vec2 h) { return h.x < -0.9f && h.y < 0; },
         "away from both heavier bodies, the near one most"},
        {PilotModel::Idle, [](Vec2 h) { return h.x == 0 && h.y == 0; }, "leaves the stick alone"},
        {PilotModel::Human, [](Vec2 h) { return h.x < -0.9f && h.y < 0; },
         "runs as the flee-only one does"},
    };
    for (const Case& c : cases) {
        SteeringMemory m;
        Vec2 h = headingFor(c.model, crowdedSight(), m, 0.02f);
        EXPECT_TRUE(c.holds(h)) << pilotModelName(c.model) << " " << c.what << ": " << h.x
                                << "," << h.y;
    }
}

TEST(PilotModels, FleeOnlyRunsHardestFromTheNearestEdgeNotTheNearestCentre) {
    ArenaSight s = sightOf(10);
    // A huge body whose edge is closer than the small one's centre.
    s.others.push_back({{0, 5}, 4.0f, 200, false, {}});
    s.others.push_back({{3, 0}, 0.4f, 12, false, {}});
    s.others.push_back({{0, -1}, 0.5f, 90, true, {}});   // my own half weighs more: no threat
    s.others.push_back({{-1, 0}, 0.5f, 10, false, {}});  // as heavy as me: no threat
    Vec2 h = fleeHeading(s);
    EXPECT_LT(h.y, -0.7f);
    EXPECT_LT(h.x, 0);
    s.others.erase(s.others.begin());
    EXPECT_LT(fleeHeading(s).x, -0.99f);
    s.others.erase(s.others.begin());
    // Nothing heavier in sight: the flee-only model stands still, walls or not.
    s.walls.push_back({{-30, -1}, {-0.6f, 1}});
    SteeringMemory m;
    h = headingFor(PilotModel::FleeOnly, s, m, 0.02f);
    EXPECT_EQ(h.x, 0);
    EXPECT_EQ(h.y, 0);
}

TEST(PilotModels, FleeOnlyKeepsOffTheWalls) {
    // A threat on the right drives the body left; a wall there pushes back
    // harder the nearer it is, and a far one hardly at all.
    struct Case {
        float wallAt;  // x of the wall's inner face
        bool intoWall;
    } cases[] = {{-0.8f, false}, {-1.5f, false}, {-20.0f, true}};
    for (const Case& c : cases) {
        ArenaSight s = sightOf(10);
        s.others.push_back({{2, 0.5f}, 0.8f, 40, false, {}});
        s.walls.push_back({{c.wallAt - 20, -30}, {c.wallAt, 30}});
        Vec2 h = fleeHeading(s);
        EXPECT_EQ(h.x < 0, c.intoWall) << "wall at " << c.wallAt << ": " << h.x << "," << h.y;
        EXPECT_NEAR(h.length(), 1.0f, 1e-4f);
    }
}

TEST(PilotModels, WithNothingHeavierInSightTheHumanForagesWhereTheFleeOnlyOneStands) {
    ArenaSight s = sightOf(20);
    s.others.push_back({{0, 4}, 0.4f, 5, false, {}});  // lighter: no threat
    s.pickups.push_back({{-3, 0}, 1, {}});
    SteeringMemory flee, human;
    EXPECT_EQ(headingFor(PilotModel::FleeOnly, s, flee, 0.02f).length(), 0);
    EXPECT_GT(headingFor(PilotModel::Human, s, human, 0.02f).y, 0.9f);  // the lighter body
}

TEST(PilotModels, WhoPressesTheSplitButton) {
    ArenaSight danger = crowdedSight();
    ArenaSight calm = sightOf(40);
    for (PilotModel model : {PilotModel::Good, PilotModel::Greedy, PilotModel::FleeOnly,
                             PilotModel::Idle, PilotModel::Human}) {
        const bool good = model == PilotModel::Good, greedy = model == PilotModel::Greedy;
        const bool human = model == PilotModel::Human;
        // A minute into the match the human splits as the good pilot does;
        // before it, never.
        EXPECT_EQ(wantsToSplit(model, calm, 90), good || greedy || human) << pilotModelName(model);
        EXPECT_EQ(wantsToSplit(model, calm, 59), good || greedy) << pilotModelName(model);
        EXPECT_EQ(wantsToSplit(model, danger, 90), greedy) << pilotModelName(model);
        EXPECT_FALSE(wantsToSplit(model, ArenaSight{}, 90)) << pilotModelName(model);
    }
}

}  // namespace
}  // namespace app
