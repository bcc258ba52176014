// Trigger and contact events: begin then continue, who receives them, and
// what a handler may do to the objects while they are being delivered.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/core/world.h"
#include "testkit/rng.h"
#include "tests/platform/physics/physics_fixture.h"

namespace spintest {
namespace {
using platform::Collider2D;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using EventsTest = PhysicsFixture;

TEST_F(EventsTest, PickupOverlapBeginsOnceThenContinuesEveryStepUntilItEnds) {
    GameObject& b = body("body", {0, 0});
    pickup("dot", {0.8f, 0}, 0.4f);

    EXPECT_THAT(stepAndTakeLog(), ElementsAre("body trigger-enter dot", "dot trigger-enter body"));
    for (int i = 0; i < 3; ++i)
        EXPECT_THAT(stepAndTakeLog(),
                    ElementsAre("body trigger-stay dot", "dot trigger-stay body"));

    b.transform().setPosition({5, 0, 0});
    EXPECT_THAT(stepAndTakeLog(), IsEmpty());
    b.transform().setPosition({0, 0, 0});
    EXPECT_THAT(stepAndTakeLog(), ElementsAre("body trigger-enter dot", "dot trigger-enter body"));
}

// A body driven through another: the contact begins in the step they first
// touch (up to a small skin apart), continues in every step they overlap and
// ends in the step they part; neither is pushed, the game's places stand.
TEST_F(EventsTest, ContactBetweenBodiesLastsExactlyWhileTheyOverlap) {
    GameObject& a = body("a", {-2, 0});
    GameObject& b = body("b", {2, 0});
    a.addComponent<Driver>()->velocity = {5, 0};  // 0.1 units per step toward b

    bool touching = false;
    int enters = 0;
    for (int i = 0; i < 60; ++i) {
        const auto events = stepAndTakeLog();
        const bool touchesNow = distance(at(a), at(b)) <= 1.0f + 0.005f;
        if (touchesNow)
            EXPECT_THAT(events, ElementsAre(touching ? "a contact-stay b" : "a contact-enter b",
                                            touching ? "b contact-stay a" : "b contact-enter a"))
                << "step " << i;
        else
            EXPECT_THAT(events, IsEmpty()) << "step " << i;
        enters += touchesNow && !touching;
        touching = touchesNow;
        EXPECT_EQ(at(b), Vec2(2, 0)) << "nothing pushes: step " << i;
    }
    EXPECT_EQ(enters, 1);
    EXPECT_GT(at(a).x, 3.1f) << "a drove through b and out the other side";

    // Together again, a new begin.
    a.getComponent<Driver>()->velocity = {};
    a.transform().setPosition({at(b).x - 0.9f, 0, 0});
    EXPECT_THAT(stepAndTakeLog(), ::testing::Contains("a contact-enter b"));
}

// Two bodies overlap as the game has them, and touch for as long as they do:
// the contact ends in the step in which they part.
TEST_F(EventsTest, TwoBodiesOverlapAsTheGameHasThem) {
    GameObject& p = body("p", {10, 0}, 1);
    GameObject& q = body("q", {10.5f, 0}, 1);
    EXPECT_THAT(stepAndTakeLog(), ::testing::Contains("p contact-enter q"));
    for (int i = 0; i < 20; ++i) {
        q.transform().setPosition({10.5f + 0.07f * i, 0, 0});
        EXPECT_THAT(stepAndTakeLog(), ::testing::Contains("p contact-stay q")) << i;
        EXPECT_EQ(at(p), Vec2(10, 0));
        EXPECT_EQ(at(q), Vec2(10.5f + 0.07f * i, 0));
    }
    q.transform().setPosition({12.1f, 0, 0});
    EXPECT_THAT(stepAndTakeLog(), IsEmpty());
}

// Which pairs report at all: a moving body on at least one side, and a
// trigger on at least one side or solids on both.
TEST_F(EventsTest, PairsReportWhenOneSideMoves) {
    struct Case {
        bool triggerA, movingA, triggerB, movingB;
        const char* expected;  // what A receives in the first step, or ""
    } cases[] = {
        {false, true, true, false, "trigger-enter"},   // body and pickup
        {true, true, true, false, "trigger-enter"},    // moving trigger and waypoint
        {false, true, false, true, "contact-enter"},   // two bodies
        {false, true, false, false, "contact-enter"},  // body and a static wall
        {true, false, true, false, ""},                // two pickups
        {false, false, true, false, ""},               // static solid and pickup
    };
    for (const Case& c : cases) {
        log.clear();
        GameObject& a = make("a", {0, 0}, 0.5f, c.triggerA, c.movingA);
        GameObject& b = make("b", {0.6f, 0}, 0.5f, c.triggerB, c.movingB);
        step();
        std::vector<std::string> expected;
        if (*c.expected) expected = {std::string("a ") + c.expected + " b"};
        std::vector<std::string> seen;
        for (const std::string& e : log)
            if (e.rfind("a ", 0) == 0) seen.push_back(e);
        EXPECT_EQ(seen, expected) << c.triggerA << c.movingA << c.triggerB << c.movingB;
        world.destroy(a);
        world.destroy(b);
        runFrames(1);
    }
}

TEST_F(EventsTest, ColliderDisabledInsideAHandlerReportsNothingMore) {
    GameObject& b = body("body", {0, 0});
    GameObject& d1 = pickup("d1", {0.5f, 0}, 0.3f);
    pickup("d2", {-0.5f, 0}, 0.3f);
    // The body eats the first dot it hears of by switching the dot's collider off.
    recorderOf(b).onEvent = [](const std::string& e, Collider2D& other) {
        if (e == "trigger-enter") other.setEnabled(false);
    };
    EXPECT_THAT(stepAndTakeLog(), ElementsAre("body trigger-enter d1", "body trigger-enter d2"));
    EXPECT_THAT(stepAndTakeLog(), IsEmpty());

    // Enabled again, it can begin again.
    colliderOf(d1).setEnabled(true);
    recorderOf(b).onEvent = nullptr;
    EXPECT_THAT(stepAndTakeLog(), ElementsAre("body trigger-enter d1", "d1 trigger-enter body"));
}

TEST_F(EventsTest, ABodyThatSwitchesItselfOffHearsNoMoreOfThatStep) {
    GameObject& b = body("body", {0, 0});
    pickup("d1", {0.5f, 0}, 0.3f);
    pickup("d2", {-0.5f, 0}, 0.3f);
    recorderOf(b).onEvent = [&](const std::string&, Collider2D&) {
        colliderOf(b).setEnabled(false);
    };
    // d1's event reached the body, which switched itself off: the dot side of
    // that pair and the whole d2 pair are dropped.
    EXPECT_THAT(stepAndTakeLog(), ElementsAre("body trigger-enter d1"));
    EXPECT_THAT(stepAndTakeLog(), IsEmpty());
}

// The eaters' pattern: hide the pickup, show it again and move it elsewhere,
// all inside the handler. A second body on the same dot in the same step must
// not eat it too, and nobody keeps overlapping it at its old place.
TEST_F(EventsTest, RespawnedPickupLeavesItsOldNeighboursAtOnce) {
    GameObject& a = body("a", {-0.7f, 0});
    GameObject& b = body("b", {0.7f, 3});
    GameObject& dot = pickup("dot", {0, 0}, 0.6f);
    b.transform().setPosition({0.7f, 0, 0});  // both bodies now lie on the dot
    int eaten = 0;
    auto eat = [&](const std::string& e, Collider2D& other) {
        if (e != "trigger-enter" && e != "trigger-stay") return;
        if (&other.gameObject() != &dot) return;
        ++eaten;
        dot.setActive(false);
        dot.setActive(true);
        dot.transform().setLocalPosition({30, 30, 0});
    };
    recorderOf(a).onEvent = eat;
    recorderOf(b).onEvent = eat;

    EXPECT_THAT(stepAndTakeLog(), ElementsAre("a trigger-enter dot"));
    EXPECT_EQ(eaten, 1);
    log.clear();
    step();
    for (const std::string& e : log)
        EXPECT_EQ(e.find("dot"), std::string::npos) << e;
    EXPECT_EQ(eaten, 1);
    EXPECT_EQ(physics().overlapBox({0, 0}, {3, 3}, platform::kAllLayers).size(), 2u);
    EXPECT_EQ(physics().overlapBoxFirst({30, 30}, {1, 1}, platform::kAllLayers), &colliderOf(dot));
}

TEST_F(EventsTest, MovedWithoutHidingATriggerStillEndsItsOverlapsInTheNextStep) {
    body("body", {0, 0});
    GameObject& dot = pickup("dot", {0.5f, 0}, 0.3f);
    step();
    dot.transform().setPosition({10, 0, 0});
    EXPECT_THAT(stepAndTakeLog(), IsEmpty());
}

TEST_F(EventsTest, HiddenObjectsTakePartInNothingUntilShown) {
    GameObject& b = body("body", {0, 0});
    GameObject& dot = pickup("dot", {0.5f, 0}, 0.3f);
    GameObject& other = body("other", {0.8f, 0}, 0.4f);
    step();
    b.setActive(false);
    dot.setActive(false);
    EXPECT_THAT(physics().overlapBox({0, 0}, {4, 4}, platform::kAllLayers),
                ElementsAre(&colliderOf(other)));
    EXPECT_FALSE(colliderOf(dot).participating());
    EXPECT_EQ(colliderOf(dot).bounds().extents, Vec2(0, 0));
    for (int i = 0; i < 3; ++i)
        EXPECT_THAT(stepAndTakeLog(), IsEmpty());

    b.setActive(true);
    dot.setActive(true);
    EXPECT_THAT(stepAndTakeLog(),
                ::testing::IsSupersetOf({"body trigger-enter dot", "body contact-enter other"}));
}

TEST_F(EventsTest, RadiusFollowsTheWorldScaleOfTheObjectAndItsParents) {
    GameObject& b = body("body", {0, 0});
    pickup("dot", {2, 0}, 0.2f);
    EXPECT_THAT(stepAndTakeLog(), IsEmpty());

    b.transform().setLocalScale(4);  // radius 2
    EXPECT_THAT(stepAndTakeLog(), ::testing::Contains("body trigger-enter dot"));
    EXPECT_FLOAT_EQ(colliderOf(b).worldRadius(), 2.0f);

    b.transform().setLocalScale(1);
    GameObject& parent = world.createObject("parent");
    b.setParent(&parent);
    parent.transform().setLocalScale({1, 3.2f, 1});  // the larger axis counts
    EXPECT_FLOAT_EQ(colliderOf(b).worldRadius(), 1.6f);
    EXPECT_THAT(stepAndTakeLog(), IsEmpty());
    parent.transform().setLocalScale(4);
    EXPECT_THAT(stepAndTakeLog(), ::testing::Contains("body trigger-enter dot"));
}

TEST_F(EventsTest, DestroyedObjectsLeaveAtTheNextStepEvenWithinTheFrame) {
    GameObject& b = body("body", {0, 0});
    GameObject& d = pickup("dot", {0.5f, 0}, 0.3f);
    recorderOf(b).onEvent = [&](const std::string&, Collider2D&) { world.destroy(d); };
    EXPECT_THAT(stepAndTakeLog(), ElementsAre("body trigger-enter dot"));
    // Still in the scene until the frame ends, but out of physics.
    EXPECT_THAT(stepAndTakeLog(), IsEmpty());
    EXPECT_EQ(physics().overlapBox({0, 0}, {4, 4}, platform::kAllLayers).size(), 1u);
    runFrames(1);
    EXPECT_EQ(world.find("dot"), nullptr);
    EXPECT_THAT(stepAndTakeLog(), IsEmpty());
}

TEST_F(EventsTest, ACloneIsAColliderOfItsOwn) {
    GameObject& b = body("body", {0, 0});
    pickup("dot", {3, 0}, 0.3f);
    step();
    GameObject& copy = world.instantiate(b, Vec3(3, 0, 0), Vec3());
    copy.name = "copy";
    EXPECT_NE(colliderOf(copy).proxy, colliderOf(b).proxy);
    EXPECT_THAT(stepAndTakeLog(),
                UnorderedElementsAre("copy trigger-enter dot", "dot trigger-enter copy"));
}

TEST_F(EventsTest, ARigidbodyAddedAfterTheColliderMakesItMove) {
    world.beginBuild();
    GameObject& o = world.createObject("late");
    o.addComponent<platform::CircleCollider2D>();
    o.addComponent<Recorder>()->log = &log;
    world.endBuild();
    pickup("dot", {0.5f, 0}, 0.3f);
    EXPECT_THAT(stepAndTakeLog(), IsEmpty()) << "two static colliders report nothing";
    o.addComponent<platform::Rigidbody2D>();
    EXPECT_THAT(stepAndTakeLog(), ElementsAre("late trigger-enter dot", "dot trigger-enter late"));
}

TEST_F(EventsTest, EventsSkipDisabledComponentsAndReachEveryEnabledOne) {
    GameObject& b = body("body", {0, 0});
    auto* second = b.addComponent<Recorder>();
    std::vector<std::string> secondLog;
    second->log = &secondLog;
    pickup("dot", {0.5f, 0}, 0.3f);
    recorderOf(b).setEnabled(false);
    step();
    EXPECT_THAT(log, ElementsAre("dot trigger-enter body"));
    EXPECT_THAT(secondLog, ElementsAre("body trigger-enter dot"));
}

// Every size on either side of a pair, circles wider than half a cell of
// both kinds, a dot that grows after it was first seen and a body that stops
// being one: the step's pairs are exactly those a test of every two
// colliders finds, with few bodies and with many.
class PairSearchTest : public PhysicsFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PairSearchTest, FindsThePairsATestOfEveryTwoFinds) {
    Rng rng{11};
    std::vector<GameObject*> all;
    auto add = [&](bool moving, float radius, bool trigger, int layer) {
        const std::string name = (moving ? "b" : "f") + std::to_string(all.size());
        all.push_back(&make(name, {rng.in(-12, 12), rng.in(-12, 12)}, radius, trigger, moving,
                            layer));
    };
    const int bodies = GetParam();
    for (int i = 0; i < bodies; ++i)
        add(true, rng.in(0.2f, 2.8f), false, i % 2 ? 0 : 3);
    for (int i = 0; i < 160; ++i) {
        const float radius =
            i % 16 == 0 ? rng.in(2.1f, 3) : i % 5 == 0 ? rng.in(1, 2) : rng.in(0.05f, 0.3f);
        add(false, radius, i % 3 != 0, i % 4 == 0 ? 3 : 5);
    }
    auto expected = [&] {
        std::set<std::string> pairs;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = 0; j < all.size(); ++j) {
                GameObject& a = *all[i];
                GameObject& b = *all[j];
                auto* ra = a.getComponent<platform::Rigidbody2D>();
                if (i == j || !ra || !ra->enabled()) continue;
                const auto& ca = colliderOf(a);
                const auto& cb = colliderOf(b);
                const bool trigger = ca.isTrigger() || cb.isTrigger();
                const float reach = ca.radius() + cb.radius() + (trigger ? 0 : 0.005f);
                if (distance(at(a), at(b)) > reach) continue;
                pairs.insert(a.name + " " + b.name);
                pairs.insert(b.name + " " + a.name);
            }
        return pairs;
    };
    auto found = [&] {
        std::set<std::string> pairs;
        for (const std::string& event : stepAndTakeLog()) {
            const size_t first = event.find(' '), last = event.rfind(' ');
            pairs.insert(event.substr(0, first) + event.substr(last));
        }
        return pairs;
    };
    const std::set<std::string> before = expected();
    EXPECT_GT(before.size(), 20u) << "the scene must hold pairs of every kind to mean anything";
    EXPECT_EQ(found(), before);

    // Dots grow to nearly half a cell, others move, one body stops moving.
    for (size_t i = size_t(bodies); i < all.size(); i += 7)
        colliderOf(*all[i]).setRadius(1.95f);
    for (size_t i = 0; i < all.size(); i += 3)
        all[i]->transform().setPosition({rng.in(-12, 12), rng.in(-12, 12), 0});
    all[1]->getComponent<platform::Rigidbody2D>()->setEnabled(false);
    EXPECT_EQ(found(), expected());
}
INSTANTIATE_TEST_SUITE_P(FewAndManyBodies, PairSearchTest, ::testing::Values(14, 90));

}  // namespace
}  // namespace spintest
