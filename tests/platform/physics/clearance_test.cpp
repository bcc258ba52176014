// "Is this box clear": asked many times over with one size and mask (as a
// respawn search does), the answer comes from a raster kept beside the grid;
// it must stay the exact test's answer through every kind of change, and on
// the very edges of the circles' reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/world.h"
#include "tests/platform/physics/physics_fixture.h"

namespace spintest {
namespace {
using platform::GameObject;
using platform::layerBit;
using platform::Vec2;

using ClearanceTest = PhysicsFixture;

constexpr platform::LayerMask kMask = layerBit(1) | layerBit(2);

// The exact test, on the colliders as the physics holds them after a step.
bool touchedByAny(platform::World& world, Vec2 centre, Vec2 size, platform::LayerMask mask) {
    for (auto* c : world.findObjectsOfType<platform::CircleCollider2D>()) {
        if (!c->participating() || !(layerBit(c->gameObject().layer()) & mask)) continue;
        const Vec2 at = c->worldCenter();
        const float r = c->worldRadius();
        const float dx = at.x - std::clamp(at.x, centre.x - size.x / 2, centre.x + size.x / 2);
        const float dy = at.y - std::clamp(at.y, centre.y - size.y / 2, centre.y + size.y / 2);
        if (dx * dx + dy * dy <= r * r) return true;
    }
    return false;
}

TEST_F(ClearanceTest, RepeatedQuestionsGiveTheExactAnswerThroughEveryChange) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-20, 20), unit(0, 1);
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 150; ++i) {
        // Small, wide (beyond half a grid cell) and point-like circles.
        const float r = i % 10 == 0 ? 0 : (i % 3 == 0 ? 2 + 1.5f * unit(rng) : 0.1f + unit(rng));
        GameObject& b = body("b" + std::to_string(i), {coord(rng), coord(rng)}, r);
        b.setLayer(1 + i % 3);  // layer 3 is not asked about
        bodies.push_back(&b);
    }
    for (int i = 0; i < 40; ++i)
        pickup("rest" + std::to_string(i), {coord(rng), coord(rng)}, 0.3f + unit(rng), 2);
    step();

    const Vec2 size{3, 3};
    auto& physics = this->physics();
    int asked = 0;
    auto check = [&](Vec2 p, const char* what) {
        ++asked;
        ASSERT_EQ(physics.overlapsBox(p, size, kMask), touchedByAny(world, p, size, kMask))
            << what << " at (" << p.x << ", " << p.y << "), question " << asked;
    };
    // A run of places as a respawn asks them: the first clear one, or the
    // last, and every place up to it drawn exactly once.
    auto checkRun = [&](const std::vector<Vec2>& places) {
        Vec2 want = places.back();
        for (Vec2 p : places)
            if (!touchedByAny(world, p, size, kMask)) {
                want = p;
                break;
            }
        size_t drawn = 0;
        const Vec2 got = physics.firstClearPlace(size, kMask, int(places.size()),
                                                 [&] { return places[drawn++]; });
        ASSERT_TRUE(got.x == want.x && got.y == want.y) << "question " << asked;
        const size_t wantDrawn =
            size_t(std::find_if(places.begin(), places.end(),
                                [&](Vec2 p) { return p.x == want.x && p.y == want.y; }) -
                   places.begin()) + 1;
        ASSERT_EQ(drawn, wantDrawn);
    };
    // Random places, and places on the edge of each circle's reach (where a
    // box just touches it), a hair inside and outside.
    auto askAround = [&] {
        for (int q = 0; q < 300; ++q)
            check({coord(rng) * 1.2f, coord(rng) * 1.2f}, "a random place");
        for (int q = 0; q < 40; ++q) {
            std::vector<Vec2> places;
            for (int k = 0; k < 1 + q % 12; ++k)
                places.push_back({coord(rng), coord(rng)});
            checkRun(places);
        }
        for (GameObject* b : bodies) {
            auto& c = colliderOf(*b);
            if (!c.participating()) continue;
            const Vec2 at = c.worldCenter();
            const float r = c.worldRadius();
            const float angle = 6.2831853f * unit(rng);
            for (float hair : {-1e-5f, 0.0f, 1e-5f}) {
                check({at.x + 1.5f + r + hair, at.y}, "the edge of a side");
                check({at.x + 1.5f + (r + hair) * std::cos(angle),
                       at.y + 1.5f + (r + hair) * std::sin(angle)},
                      "the edge of a corner");
            }
        }
    };
    for (int round = 0; round < 6; ++round) {
        askAround();
        // Changes that reach the grid at once, between two questions.
        for (size_t i = round; i < bodies.size(); i += 7) {
            auto& c = colliderOf(*bodies[i]);
            c.setEnabled(!c.enabled());
        }
        askAround();
        // Another size now and then, which the raster does not answer.
        for (int q = 0; q < 5; ++q)
            check({coord(rng), coord(rng)}, "a question of another size");
        // Changes seen at the next step: moves, one far out of everyone's
        // way, growth, layers into and out of the mask, a destroy.
        for (size_t i = round % 4; i < bodies.size(); i += 4) {
            GameObject& b = *bodies[i];
            b.transform().setPosition(b.transform().position() +
                                      platform::Vec3{unit(rng) - 0.5f, unit(rng) - 0.5f, 0});
            if (i % 8 == 0) b.transform().setLocalScale(0.5f + unit(rng));
            if (i % 12 == 0) b.setLayer(1 + int(i + round) % 3);
        }
        bodies[size_t(round) * 5]->transform().setPosition({300, -300, 0});
        world.destroy(*bodies.back());
        bodies.pop_back();
        runFrames(1);  // the destroy, at the end of the frame
        step();
    }
    EXPECT_GT(asked, 6 * 2 * 300);
}

}  // namespace
}  // namespace spintest
