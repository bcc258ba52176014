// Box overlap queries, bounds and the point-in-bounds test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/core/world.h"
#include "tests/platform/physics/physics_fixture.h"

namespace spintest {
namespace {
using platform::Collider2D;
using platform::GameObject;
using platform::kAllLayers;
using platform::layerBit;
using platform::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using QueriesTest = PhysicsFixture;

std::vector<std::string> names(std::span<Collider2D* const> found) {
    std::vector<std::string> out;
    for (Collider2D* c : found)
        out.push_back(c->gameObject().name);
    return out;
}

TEST_F(QueriesTest, BoxFindsCollidersOnTheMaskInCreationOrder) {
    // Created in an order unrelated to their places or their layers.
    pickup("east", {3, 0}, 0.3f, 2);
    body("origin", {0, 0});
    pickup("west", {-3, 0}, 0.3f, 5);
    pickup("far", {40, 0}, 0.3f, 2);
    pickup("north", {0, 3}, 0.3f, 2);

    auto& p = physics();
    EXPECT_THAT(names(p.overlapBox({0, 0}, {8, 8}, kAllLayers)),
                ElementsAre("east", "origin", "west", "north"));
    EXPECT_THAT(names(p.overlapBox({0, 0}, {8, 8}, layerBit(2))), ElementsAre("east", "north"));
    EXPECT_THAT(names(p.overlapBox({0, 0}, {8, 8}, layerBit(2) | layerBit(5))),
                ElementsAre("east", "west", "north"));
    EXPECT_THAT(names(p.overlapBox({0, 0}, {8, 8}, layerBit(7))), IsEmpty());
    EXPECT_THAT(names(p.overlapBox({1, 0}, {0.1f, 0.1f}, kAllLayers)), IsEmpty());
    EXPECT_EQ(p.overlapBoxFirst({0, 0}, {8, 8}, layerBit(5)), &colliderOf(*world.find("west")));
    EXPECT_EQ(p.overlapBoxFirst({0, 0}, {8, 8}, kAllLayers), &colliderOf(*world.find("east")));
    EXPECT_EQ(p.overlapBoxFirst({20, 20}, {1, 1}, kAllLayers), nullptr);

    // The order survives moves and steps.
    world.find("east")->transform().setPosition({-1, -1, 0});
    step();
    EXPECT_THAT(names(p.overlapBox({0, 0}, {8, 8}, kAllLayers)),
                ElementsAre("east", "origin", "west", "north"));
}

// A circle counts when it reaches into the box, wherever its centre lies.
TEST_F(QueriesTest, CircleReachingIntoTheBoxCountsAndOneOnlyNearItsCornerDoesNot) {
    struct Case {
        Vec2 centre;
        float radius;
        bool found;
    } cases[] = {
        {{0, 0}, 0.1f, true},         // centre inside
        {{1.4f, 0}, 0.5f, true},      // centre outside, the edge reaches 0.4 in
        {{1.6f, 0}, 0.5f, false},     // 0.1 short of the box
        {{0, -1.9f}, 1.0f, true},     // below, reaching up
        {{1.5f, 1.5f}, 0.6f, false},  // off the corner: its square touches, its circle does not
        {{1.3f, 1.3f}, 0.5f, true},   // off the corner and reaching it
        {{3.5f, 0}, 2.6f, true},      // a wide circle, filed apart from the cells
    };
    for (const Case& c : cases) {
        GameObject& o = pickup("p", c.centre, c.radius);
        auto found = physics().overlapBox({0, 0}, {2, 2}, kAllLayers);
        EXPECT_EQ(found.size() == 1, c.found)
            << c.centre.x << "," << c.centre.y << " r" << c.radius;
        world.destroy(o);
        runFrames(1);
    }
}

TEST_F(QueriesTest, DisablingAndHidingCountAtOnceAndMovesAtTheNextStep) {
    GameObject& a = pickup("a", {0, 0});
    GameObject& b = pickup("b", {1, 0});
    auto& p = physics();
    colliderOf(a).setEnabled(false);
    b.setActive(false);
    EXPECT_THAT(names(p.overlapBox({0, 0}, {4, 4}, kAllLayers)), IsEmpty());
    colliderOf(a).setEnabled(true);
    b.setActive(true);
    EXPECT_THAT(names(p.overlapBox({0, 0}, {4, 4}, kAllLayers)), ElementsAre("a", "b"));

    a.transform().setPosition({10, 0, 0});
    EXPECT_THAT(names(p.overlapBox({10, 0}, {1, 1}, kAllLayers)), IsEmpty());
    p.syncTransforms();
    EXPECT_THAT(names(p.overlapBox({10, 0}, {1, 1}, kAllLayers)), ElementsAre("a"));
    b.transform().setPosition({10, 1, 0});
    step();
    EXPECT_THAT(names(p.overlapBox({10, 0}, {4, 4}, kAllLayers)), ElementsAre("a", "b"));
}

TEST_F(QueriesTest, BoundsFollowTheCircleAndAreEmptyWhenNotTakingPart) {
    GameObject& o = body("o", {2, 3}, 0.5f);
    o.transform().setLocalScale(2);
    auto& c = colliderOf(o);
    c.setOffset({1, 0});
    o.transform().setLocalEulerAngles({0, 0, 90});  // the offset turns with the object
    platform::Bounds2D b = c.bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-5);
    EXPECT_NEAR(b.center.y, 5, 1e-5);
    EXPECT_FLOAT_EQ(b.extents.x, 1);
    EXPECT_TRUE(c.boundsContain({2.9f, 5.9f}));  // inside the box, outside the circle
    EXPECT_FALSE(c.boundsContain({3.1f, 5}));
    o.setActive(false);
    EXPECT_EQ(c.bounds().extents, Vec2(0, 0));
    EXPECT_FALSE(c.boundsContain({2, 5}));
}

// Many circles, boxes of every size (the widest ones read the whole table
// instead of the cells), slots freed and closed up, circles moved and put on
// other layers: always the same answer as testing every circle, in creation
// order.
TEST_F(QueriesTest, AgreesWithTestingEveryColliderAfterChurn) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-60, 60), small(0.05f, 1.2f), any(0, 1);
    std::vector<GameObject*> all;
    for (int i = 0; i < 1500; ++i) {
        float r = any(rng) < 0.05f ? 2 + 3 * any(rng) : small(rng);
        all.push_back(&pickup("p" + std::to_string(i), {coord(rng), coord(rng)}, r, i % 4));
    }
    // Free most slots so that the table closes up at the next step.
    for (size_t i = 0; i < all.size(); ++i)
        if (i % 5 != 0) world.destroy(*all[i]);
    runFrames(1);
    for (int i = 0; i < 300; ++i)
        all.push_back(&pickup("q" + std::to_string(i), {coord(rng), coord(rng)}, small(rng), 1));
    step();
    // Some of those left move elsewhere, some change layer where they stand.
    for (size_t i = 0; i < all.size(); i += 5) {
        if (i % 10 == 0)
            all[i]->transform().setPosition({coord(rng), coord(rng), 0});
        else
            all[i]->setLayer(static_cast<int>(i % 3));
    }
    step();

    // Objects in creation order, which is their colliders' order here.
    std::vector<Collider2D*> live;
    for (auto* c : world.findObjectsOfType<platform::CircleCollider2D>())
        live.push_back(c);
    ASSERT_EQ(live.size(), 600u);

    auto& p = physics();
    for (int q = 0; q < 400; ++q) {
        Vec2 centre{coord(rng), coord(rng)};
        float side = q % 10 == 0 ? 500 : 30 * any(rng);
        Vec2 size{side, side * (0.5f + any(rng))};
        platform::LayerMask mask = q % 3 == 0 ? kAllLayers : layerBit(q % 4);
        std::vector<Collider2D*> expected;
        for (Collider2D* c : live) {
            auto* circle = static_cast<platform::CircleCollider2D*>(c);
            Vec2 at = circle->worldCenter();
            float r = circle->worldRadius();
            float dx = at.x - std::clamp(at.x, centre.x - size.x / 2, centre.x + size.x / 2);
            float dy = at.y - std::clamp(at.y, centre.y - size.y / 2, centre.y + size.y / 2);
            if ((layerBit(c->gameObject().layer()) & mask) && dx * dx + dy * dy <= r * r)
                expected.push_back(c);
        }
        auto found = p.overlapBox(centre, size, mask);
        ASSERT_EQ(std::vector<Collider2D*>(found.begin(), found.end()), expected) << "query " << q;
        EXPECT_EQ(p.overlapBoxFirst(centre, size, mask), expected.empty() ? nullptr : expected[0]);
        EXPECT_EQ(p.overlapsBox(centre, size, mask), !expected.empty());
    }
}

// The box with centres finds what overlapBox finds, in the same order, each
// with the centre it has now, whatever moved since the last step: a dot, a
// parent of dots, a collider off its object's centre, the bodies, and the
// same ones again after a nearest search or a sync between steps took the
// placement journal.
TEST_F(QueriesTest, WithCentresFindsTheSameCollidersWhereTheyStandNow) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> coord(-20, 20);
    world.beginBuild();
    GameObject& field = world.createObject("field");
    world.endBuild();
    std::vector<GameObject*> dots, bodies;
    for (int i = 0; i < 200; ++i) {
        GameObject& dot = pickup("dot" + std::to_string(i), {coord(rng), coord(rng)}, 0.3f, i % 3);
        if (i % 2 == 0) dot.setParent(&field);
        if (i % 17 == 0) colliderOf(dot).setOffset({0.6f, -0.2f});
        dots.push_back(&dot);
    }
    for (int i = 0; i < 8; ++i) {
        bodies.push_back(&body("body" + std::to_string(i), {coord(rng), coord(rng)}));
        bodies.back()->addComponent<Driver>()->velocity = {coord(rng), coord(rng)};
    }
    step();

    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int q = 0; q < 40; ++q) {
            const Vec2 centre{coord(rng), coord(rng)};
            const Vec2 size = q % 8 == 0 ? Vec2{100, 100} : Vec2{12, 9};
            const platform::LayerMask mask = q % 2 == 0 ? kAllLayers : layerBit(q % 3);
            const auto plain = physics().overlapBox(centre, size, mask);
            const std::vector<Collider2D*> expected(plain.begin(), plain.end());
            const auto found = physics().overlapBoxWithCentres(centre, size, mask);
            ASSERT_EQ(found.size(), expected.size()) << "query " << q;
            for (size_t i = 0; i < found.size(); ++i) {
                ASSERT_EQ(found[i].collider, expected[i]) << "query " << q;
                const Vec2 now = found[i].collider->worldCenter();
                EXPECT_EQ(found[i].centre.x, now.x) << found[i].collider->gameObject().name;
                EXPECT_EQ(found[i].centre.y, now.y) << found[i].collider->gameObject().name;
            }
        }
    };
    check("after a step");

    for (size_t i = 1; i < dots.size(); i += 6)
        dots[i]->transform().setPosition({coord(rng), coord(rng), 0});
    for (GameObject* b : bodies)
        b->transform().setPosition({coord(rng), coord(rng), 0});
    check("after dots and bodies moved");

    field.transform().setPosition({1.5f, -2, 0});
    ASSERT_NE(physics().nearestInBox({0, 0, 0}, {100, 100}, kAllLayers, 1e9f), nullptr);
    check("after the parent moved and a nearest search took the journal");

    field.transform().setLocalEulerAngles({0, 0, 20});
    physics().syncTransforms();
    dots[3]->transform().setPosition({coord(rng), coord(rng), 0});
    check("after a sync between steps, and a move after it");

    runFrames(1);
    check("after the next frame's steps");
}

}  // namespace
}  // namespace spintest
