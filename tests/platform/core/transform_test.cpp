// Transforms: local values composed through the parents into world values.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/world.h"

namespace {

using namespace platform;

// The tolerance is absolute and suits values of a few units: a turn by 90 degrees does not come
// out exact in float. The text names the failing check, since the reported line is in here.
void expectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

class Transforms : public ::testing::Test {
  protected:
    // Declared first because members are initialised in order of declaration: the references below
    // are made from the world, and each parent before its child.
    World world;
    // Arena (offset 10, 0) -> Body (scale 2, turned 90 degrees) -> Sprite (1, 0).
    GameObject& arena = world.createObject("Arena");
    GameObject& body = world.createObject("Body", &arena);
    GameObject& sprite = world.createObject("Sprite", &body);

    // Runs anew for each test, so a test may change the hierarchy freely.
    Transforms() {
        arena.transform().setLocalPosition({10, 0, 0});
        body.transform().setLocalScale({2, 2, 1});
        body.transform().setLocalEulerAngles({0, 0, 90});
        sprite.transform().setLocalPosition({1, 0, 0});
        sprite.transform().setLocalEulerAngles({0, 0, 45});
    }
};

TEST_F(Transforms, WorldValuesComeThroughTheParents) {
    // The body has no offset of its own, so it stands where the arena does.
    expectNear(body.transform().position(), {10, 0, 0}, "body");
    // (1, 0) scaled by 2, turned 90 degrees, moved by 10.
    expectNear(sprite.transform().position(), {10, 2, 0}, "sprite");
    expectNear(sprite.transform().lossyScale(), {2, 2, 1}, "scale");
    // Angles add up along the parents: 90 + 45.
    EXPECT_NEAR(sprite.transform().worldRotationZ(), 135, 1e-4);
    // (0, 1) scaled by 2 is (0, 2), turned 90 degrees (-2, 0), moved by 10 (8, 0).
    expectNear(body.transform().transformPoint({0, 1, 0}), {8, 0, 0}, "a point of the body");
}

TEST_F(Transforms, SettingWorldValuesWorksBackThroughTheParents) {
    sprite.transform().setPosition({3, 4, 0});
    expectNear(sprite.transform().position(), {3, 4, 0}, "round trip");
    // (3, 4) - (10, 0) = (-7, 4); turned back 90 degrees: (4, 7); halved.
    expectNear(sprite.transform().localPosition(), {2, 3.5f, 0}, "local");
    sprite.transform().setWorldRotationZ(0);
    // The body contributes 90 degrees, so a world rotation of 0 needs -90 in local terms.
    EXPECT_NEAR(sprite.transform().localEulerAngles().z, -90, 1e-4);
    const Vec3 p{-2.5f, 7, 0};
    expectNear(body.transform().inverseTransformPoint(body.transform().transformPoint(p)), p,
               "inverse");
}

// The physics reads a collider's centre and scale in one call; it must
// agree bit for bit with asking for each, at every depth, and the scale must
// combine from the root down as a chain of products does.
TEST_F(Transforms, ThePointAndScaleInOneCallMatchAskingForEach) {
    GameObject& leaf = world.createObject("Leaf", &sprite);
    // Factors that are not exact in binary and differ per axis, so another order of multiplication
    // or a swapped axis can show in the bits.
    arena.transform().setLocalScale({1.1f, 0.7f, 1.3f});
    body.transform().setLocalScale({2.3f, 1.9f, 0.9f});
    sprite.transform().setLocalScale({0.3f, 1.7f, 1.1f});
    leaf.transform().setLocalScale({1.3f, 0.9f, 2.1f});
    leaf.transform().setLocalPosition({0.25f, -1.5f, 0});
    const Vec3 p{0.1f, 0.7f, 0};
    for (GameObject* o : {&arena, &body, &sprite, &leaf}) {
        Vec3 scale;
        const Vec3 point = o->transform().transformPoint(p, scale);
        const Vec3 alone = o->transform().transformPoint(p), lossy = o->transform().lossyScale();
        // Compares bytes, where == would accept 0 and -0 as equal.
        EXPECT_EQ(0, std::memcmp(&point, &alone, sizeof point)) << o->name;
        EXPECT_EQ(0, std::memcmp(&scale, &lossy, sizeof scale)) << o->name;
    }
    Vec3 chain = arena.transform().localScale();
    // Builds ((arena x body) x sprite) x leaf. Float products depend on their grouping, so
    // combining from the leaf upwards could differ in the last bit.
    for (GameObject* o : {&body, &sprite, &leaf}) chain = scaled(chain, o->transform().localScale());
    const Vec3 lossy = leaf.transform().lossyScale();
    EXPECT_EQ(0, std::memcmp(&chain, &lossy, sizeof chain));
}

TEST_F(Transforms, ReparentingKeepsTheLocalValues) {
    sprite.setParent(nullptr);
    EXPECT_EQ(sprite.parent(), nullptr);
    EXPECT_EQ(body.childCount(), 0u);
    // The local (1, 0) is untouched and now counts as the world position, without the body's scale
    // and turn.
    expectNear(sprite.transform().position(), {1, 0, 0}, "now a root");
    sprite.setParent(&arena);
    // The arena's offset of 10 plus the same local 1.
    expectNear(sprite.transform().position(), {11, 0, 0}, "under the arena");
    // The body is child 0, so the sprite comes back as child 1.
    EXPECT_EQ(arena.child(1), &sprite) << "children keep their order; new ones go last";
    EXPECT_EQ(arena.findChild("Sprite"), &sprite);
}

}  // namespace
