// A body's labels are placed every frame from a placement worked out once
// per body scale: a body that grows, shrinks or comes back to a scale it had
// must get the labels a first placement at that scale gives.
#include <gtest/gtest.h>

#include "game/spinners/body_labels.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace {

using platform::GameObject;
using platform::Vec3;

struct Placed {
    Vec3 nameScale, namePosition, massScale, massPosition;
};

Placed placedAt(GameObject& name, GameObject& mass) {
    return {name.transform().localScale(), name.transform().localPosition(),
            mass.transform().localScale(), mass.transform().localPosition()};
}

void expectSame(const Placed& got, const Placed& fresh) {
    EXPECT_EQ(got.nameScale, fresh.nameScale);
    EXPECT_EQ(got.namePosition, fresh.namePosition);
    EXPECT_EQ(got.massScale, fresh.massScale);
    EXPECT_EQ(got.massPosition, fresh.massPosition);
}

TEST(BodyLabels, APlacementKeptAcrossScalesPlacesAsAFreshOne) {
    platform::World world;
    GameObject& body = world.createObject("body");
    GameObject& name = world.createObject("name", &body);
    GameObject& mass = world.createObject("mass", &body);
    GameObject& freshName = world.createObject("freshName", &body);
    GameObject& freshMass = world.createObject("freshMass", &body);
    name.transform().setLocalPosition({0.5f, 9, 0});  // x is kept, y is the label's
    freshName.transform().setLocalPosition({0.5f, 9, 0});

    game::LabelPlacement kept;
    for (float scale : {0.15f, 0.15f, 2.25f, 0.6f, 0.15f, 3.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        game::keepLabelsReadable(&name, &mass, scale, kept);
        game::LabelPlacement fresh;
        game::keepLabelsReadable(&freshName, &freshMass, scale, fresh);
        expectSame(placedAt(name, mass), placedAt(freshName, freshMass));
    }
    // A scale of nothing leaves the labels where they were.
    const Placed before = placedAt(name, mass);
    game::keepLabelsReadable(&name, &mass, 0, kept);
    expectSame(placedAt(name, mass), before);
    // The size before it is still known, and still right.
    game::keepLabelsReadable(&name, &mass, 3.0f, kept);
    expectSame(placedAt(name, mass), before);
}

}  // namespace
