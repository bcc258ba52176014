// The nearest-first search: always the collider that measuring every hit of
// the same box query would pick, including where the grid still has a
// collider at an older place than its object's.
#include <gtest/gtest.h>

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
using platform::Vec3;

using NearestTest = PhysicsFixture;

// What the search must agree with: every hit of the box, in creation order,
// the first strictly nearer than all before it.
Collider2D* nearestByMeasuringAll(platform::PhysicsWorld2D& p, Vec3 from, Vec2 size,
                                  platform::LayerMask mask, float limit) {
    Collider2D* best = nullptr;
    for (Collider2D* c : p.overlapBox(from.xy(), size, mask)) {
        const float d = platform::distance(from, c->transform().position());
        if (d < limit) {
            best = c;
            limit = d;
        }
    }
    return best;
}

std::string nameOf(Collider2D* c) {
    return c ? c->gameObject().name : "none";
}

TEST_F(NearestTest, SmallScenes) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, Vec2>> dots;  // in creation order
        std::vector<std::pair<const char*, Vec2>> movedAfterStep;
        Vec2 from;
        float size, limit;
        const char* expected;
    };
    const Case cases[] = {
        // Equally near on either side of a cell border: the first created,
        // though it lies in the ring read second.
        {"tie", {{"west", {-0.5f, 2}}, {"east", {1.5f, 2}}}, {}, {0.5f, 2}, 20, 20, "west"},
        {"tie, other order",
         {{"east", {1.5f, 2}}, {"west", {-0.5f, 2}}},
         {},
         {0.5f, 2},
         20,
         20,
         "east"},
        // Only what is nearer than the limit counts.
        {"at the limit", {{"a", {3, 0}}}, {}, {0, 0}, 20, 3, "none"},
        {"inside the limit", {{"a", {3, 0}}}, {}, {0, 0}, 20, 3.01f, "a"},
        // Moved since the step: found by where the grid has it, measured
        // where it is now.
        {"moved away",
         {{"moved", {2, 0}}, {"near", {3, 0}}},
         {{"moved", {40, 0}}},
         {0, 0},
         10,
         100,
         "near"},
        {"moved away, alone in the box",
         {{"moved", {2, 0}}, {"out", {30, 0}}},
         {{"moved", {40, 0}}},
         {0, 0},
         10,
         100,
         "moved"},
        {"moved into the box",
         {{"moved", {30, 0}}, {"near", {3, 0}}},
         {{"moved", {1, 0}}},
         {0, 0},
         10,
         100,
         "near"},
        {"moved next to the searcher",
         {{"far", {-3, 3}}, {"moved", {4.5f, -4.5f}}},
         {{"moved", {0.1f, 0}}},
         {0, 0},
         10,
         100,
         "moved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto* collider : world.findObjectsOfType<platform::CircleCollider2D>())
            world.destroy(collider->gameObject());
        step();
        for (const auto& [name, at] : c.dots)
            pickup(name, at, 0.2f);
        step();
        for (const auto& [name, at] : c.movedAfterStep)
            world.find(name)->transform().setPosition({at, 0});
        const Vec3 from{c.from, 0};
        const Vec2 size{c.size, c.size};
        EXPECT_EQ(nameOf(physics().nearestInBox(from, size, kAllLayers, c.limit)), c.expected);
        EXPECT_EQ(nameOf(nearestByMeasuringAll(physics(), from, size, kAllLayers, c.limit)),
                  c.expected);
    }
}

// A search takes the objects the game moved off the placement journal; the
// next step must still read them, also when it first closes up the table's
// freed slots.
TEST_F(NearestTest, WhatASearchTookIsStillReadByTheNextStep) {
    std::vector<GameObject*> dots;
    for (int i = 0; i < 600; ++i)
        dots.push_back(
            &pickup("dot" + std::to_string(i), {float(i % 30) * 2, float(i / 30) * 2}, 0.2f));
    step();
    for (size_t i = 0; i < dots.size(); ++i)
        if (i % 3 != 0) world.destroy(*dots[i]);
    runFrames(1);
    std::vector<GameObject*> moved;
    for (size_t i = 0; i < dots.size(); i += 30) {
        dots[i]->transform().setPosition({-100 - float(i), 50, 0});
        moved.push_back(dots[i]);
    }
    ASSERT_NE(physics().nearestInBox({0, 0, 0}, {200, 200}, kAllLayers, 1e9f), nullptr);
    step();
    for (GameObject* dot : moved) {
        const Vec2 now = at(*dot);
        EXPECT_EQ(physics().overlapBoxFirst(now, {0.1f, 0.1f}, kAllLayers), &colliderOf(*dot))
            << dot->name;
        EXPECT_EQ(physics().nearestInBox({now, 0}, {1, 1}, kAllLayers, 1), &colliderOf(*dot));
    }
}

// A field like a crowded match's: dots under a parent that is moved, scaled
// and turned, dots at the root, bodies that move at every step, wide circles,
// a few colliders off their object's centre, exact ties; between the checks
// some move, hide, come back or are destroyed, with and without a step.
TEST_F(NearestTest, AgreesWithMeasuringEveryHit) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-30, 30), any(0, 1);
    auto integral = [&](int range) { return float(int(rng() % (2 * range + 1)) - range); };

    world.beginBuild();
    GameObject& field = world.createObject("field");
    field.transform().setPosition({2, -1, 0});
    world.endBuild();
    std::vector<GameObject*> dots;
    for (int i = 0; i < 1200; ++i) {
        // Whole coordinates make exact ties common.
        const Vec2 at =
            i % 3 == 0 ? Vec2{integral(25), integral(25)} : Vec2{coord(rng), coord(rng)};
        const float r = i % 50 == 0 ? 2.5f + 2 * any(rng) : 0.2f;
        GameObject& dot = pickup("dot" + std::to_string(i), at, r, i % 4);
        if (i % 2 == 0) dot.setParent(&field);
        if (i % 7 == 0) dot.transform().setLocalPosition({at, any(rng)});
        if (i % 97 == 0) colliderOf(dot).setOffset({0.7f, -0.4f});
        dots.push_back(&dot);
    }
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 20; ++i) {
        bodies.push_back(
            &make("body" + std::to_string(i), {coord(rng), coord(rng)}, 0.6f, false, true, 1));
        bodies.back()->addComponent<Driver>()->velocity = {coord(rng), coord(rng)};
    }
    step();

    auto check = [&](const char* when, int queries = 300) {
        SCOPED_TRACE(when);
        for (int q = 0; q < queries; ++q) {
            const Vec3 from = q % 4 == 0 ? Vec3{integral(25), integral(25), 0}
                                         : Vec3{coord(rng), coord(rng), q % 5 == 0 ? 0.5f : 0};
            const float side = q % 10 == 0 ? 200 : 60 * any(rng);
            const Vec2 size{side, side * (0.5f + any(rng))};
            const float limit = q % 3 == 0 ? side * any(rng) : 1e9f;
            const platform::LayerMask mask =
                q % 2 == 0 ? kAllLayers : layerBit(q % 4) | layerBit(1);
            ASSERT_EQ(physics().nearestInBox(from, size, mask, limit),
                      nearestByMeasuringAll(physics(), from, size, mask, limit))
                << "query " << q;
        }
    };
    check("after a step");

    for (size_t i = 0; i < dots.size(); i += 9)
        dots[i]->transform().setPosition({coord(rng), coord(rng), 0});
    for (size_t i = 4; i < dots.size(); i += 31)
        dots[i]->setActive(false);
    for (GameObject* b : bodies)
        b->transform().setPosition({coord(rng), coord(rng), 0});
    for (int i = 0; i < 30; ++i)
        dots.push_back(&pickup("late" + std::to_string(i), {coord(rng), coord(rng)}, 0.2f, 2));
    check("after moves the grid has not seen");

    // The same objects moved again between searches.
    for (int i = 0; i < 200; ++i) {
        GameObject& dot = *dots[rng() % dots.size()];
        dot.transform().setPosition({coord(rng), coord(rng), 0});
        if (i % 50 == 0) field.transform().setPosition({coord(rng) / 10, coord(rng) / 10, 0});
        check("between moves", 3);
    }

    runFrames(1);  // the bodies drive on
    field.transform().setPosition({-3, 4, 0});
    field.transform().setLocalScale(1.5f);
    check("after the parent moved");

    field.transform().setLocalEulerAngles({0, 0, 30});
    physics().syncTransforms();
    check("after a sync between steps");

    for (size_t i = 4; i < dots.size(); i += 31)
        dots[i]->setActive(true);
    for (size_t i = 0; i < dots.size(); ++i)
        if (i % 4 != 0) world.destroy(*dots[i]);
    runFrames(1);
    step();
    check("after most were destroyed and the table closed up");
}

}  // namespace
}  // namespace spintest
