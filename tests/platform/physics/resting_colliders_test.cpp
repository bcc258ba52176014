// Colliders at rest are read again only when something about them changed:
// every kind of change must still reach the physics, however far up the
// hierarchy it happens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/world.h"
#include "tests/platform/physics/physics_fixture.h"

namespace spintest {
namespace {
using platform::GameObject;
using platform::layerBit;
using platform::Vec2;

using RestingCollidersTest = PhysicsFixture;

// A trigger of radius 0.5 on layer 1 at the origin, two levels below the
// root, left at rest for a few steps before the change.
struct Scene {
    GameObject* root;
    GameObject* parent;
    GameObject* dot;
    GameObject* elsewhere;  // a root at (5, 0)
};

TEST_F(RestingCollidersTest, EveryKindOfChangeIsSeenAtTheNextStep) {
    struct Case {
        const char* change;
        std::function<void(Scene&)> apply;
        Vec2 foundAt;  // a point the dot must now cover
        int layer = 1;
        bool leftTheOrigin = true;  // on layer 1
    };
    const Case cases[] = {
        {"moved itself",
         [](Scene& s) {
             s.dot->transform().setLocalPosition({5, 0, 0});
         },
         {5, 0}},
        {"parent moved",
         [](Scene& s) {
             s.parent->transform().setLocalPosition({5, 0, 0});
         },
         {5, 0}},
        {"root moved",
         [](Scene& s) {
             s.root->transform().setPosition({5, 0, 0});
         },
         {5, 0}},
        {"root turned",
         [](Scene& s) {
             s.parent->transform().setLocalPosition({5, 0, 0});
             s.root->transform().setLocalEulerAngles({0, 0, 90});
         },
         {0, 5}},
        {"parent scaled",
         [](Scene& s) { s.parent->transform().setLocalScale(6); },
         {2.9f, 0},
         1,
         false},
        {"given a new parent", [](Scene& s) { s.dot->setParent(s.elsewhere); }, {5, 0}},
        {"moved to another layer", [](Scene& s) { s.dot->setLayer(4); }, {0, 0}, 4},
        {"radius grown",
         [](Scene& s) { s.dot->getComponent<platform::CircleCollider2D>()->setRadius(3); },
         {2.9f, 0},
         1,
         false},
        {"centre offset",
         [](Scene& s) {
             s.dot->getComponent<platform::CircleCollider2D>()->setOffset({5, 0});
         },
         {5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        world.beginBuild();
        Scene s{&world.createObject("root"), nullptr, nullptr, &world.createObject("elsewhere")};
        s.elsewhere->transform().setPosition({5, 0, 0});
        s.parent = &world.createObject("parent", s.root);
        world.endBuild();
        s.dot = &pickup("dot", {0, 0}, 0.5f, 1);
        s.dot->setParent(s.parent);
        for (int i = 0; i < 3; ++i)
            step();

        c.apply(s);
        step();
        auto& p = physics();
        EXPECT_EQ(p.overlapBox(c.foundAt, {0.1f, 0.1f}, layerBit(c.layer)).size(), 1u);
        if (c.leftTheOrigin) {
            EXPECT_TRUE(p.overlapBox({0, 0}, {0.1f, 0.1f}, layerBit(1)).empty());
        }

        world.destroy(*s.root);
        world.destroy(*s.elsewhere);
        runFrames(1);
    }
}

// A trigger turned solid is a solid from the next step: the body on it
// hears a contact (continuing the same overlap), no longer a trigger.
TEST_F(RestingCollidersTest, ATriggerTurnedSolidReportsContacts) {
    body("body", {0, 0});
    GameObject& dot = pickup("dot", {0.8f, 0}, 0.4f);
    EXPECT_THAT(stepAndTakeLog(), ::testing::Contains("body trigger-enter dot"));
    step();
    colliderOf(dot).setTrigger(false);
    EXPECT_THAT(stepAndTakeLog(), ::testing::Contains("body contact-stay dot"));
}

// A body reports no changes of its own place (it is read at every step);
// once its Rigidbody2D is switched off it is a resting collider that must.
TEST_F(RestingCollidersTest, ABodyThatStopsBeingOneStillHasItsPlaceSeen) {
    GameObject& b = body("body", {0, 0});
    step();
    b.getComponent<platform::Rigidbody2D>()->setEnabled(false);
    step();
    b.transform().setPosition({5, 0, 0});
    step();
    EXPECT_EQ(physics().overlapBoxFirst({5, 0}, {0.1f, 0.1f}, platform::kAllLayers),
              &colliderOf(b));
    EXPECT_EQ(physics().overlapBoxFirst({0, 0}, {0.1f, 0.1f}, platform::kAllLayers), nullptr);
}

// A destroy asked for between steps takes a resting collider out at the next
// step, and one below a destroyed parent with it.
TEST_F(RestingCollidersTest, DestroyingAParentTakesItsRestingCollidersOut) {
    GameObject& parent = world.createObject("parent");
    GameObject& dot = pickup("dot", {0, 0}, 0.5f);
    dot.setParent(&parent);
    step();
    step();
    world.destroy(parent);
    step();
    EXPECT_EQ(physics().overlapBoxFirst({0, 0}, {0.1f, 0.1f}, platform::kAllLayers), nullptr);
}

// The physics finds the colliders of a moved object from a note on its
// transform: an object with one collider, and one with two (which the note
// cannot name alone), must have every collider seen where it went, also
// after the slots were renumbered by closing up those of destroyed objects.
TEST_F(RestingCollidersTest, EveryColliderOfAMovedObjectIsSeenThroughARenumbering) {
    // Made first, so that their slots come before the two objects' and the
    // two move down when the fillers' slots are closed up.
    std::vector<GameObject*> fillers;
    for (int i = 0; i < 400; ++i)
        fillers.push_back(&pickup("filler", {-50, float(i)}, 0.1f, 2));
    GameObject& single = pickup("single", {0, 0}, 0.5f, 1);
    GameObject& pair = pickup("pair", {0, 20}, 0.5f, 1);
    world.beginBuild();
    auto* second = pair.addComponent<platform::CircleCollider2D>();
    second->setRadius(0.5f);
    second->setTrigger(true);
    second->setOffset({3, 0});
    world.endBuild();
    step();
    auto foundAt = [&](Vec2 p) { return physics().overlapBox(p, {0.2f, 0.2f}, layerBit(1)).size(); };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "before the renumbering" : "after it");
        const float x = 10.0f * float(round + 1);
        single.transform().setPosition({x, 0, 0});
        pair.transform().setPosition({x, 20, 0});
        step();
        EXPECT_EQ(foundAt({x, 0}), 1u);
        EXPECT_EQ(foundAt({x, 20}), 1u);
        EXPECT_EQ(foundAt({x + 3, 20}), 1u);
        EXPECT_EQ(foundAt({x - 10, 0}) + foundAt({x - 10, 20}) + foundAt({x - 7, 20}), 0u);
        // The fillers go: their freed slots outnumber the live ones, and the
        // table closes them up at the next step.
        for (GameObject* f : fillers)
            world.destroy(*f);
        fillers.clear();
        runFrames(1);
    }
}

}  // namespace
}  // namespace spintest
