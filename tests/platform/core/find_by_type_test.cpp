// Finds by type answer from a list kept per type; these catch a list that
// goes stale when objects or components come and go between two finds.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/world.h"

namespace {
using namespace platform;

// A family of components: the base they share, and two members.
struct Marker : Component {};
struct PlainMarker final : Behaviour<PlainMarker, Marker> {};
struct OtherMarker final : Behaviour<OtherMarker, Marker> {};
struct Unrelated final : Behaviour<Unrelated> {};

// A second base in front of Component: the Marker* differs from the
// Component* of the same object, so a find must hand back the cast pointer.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
struct TaggedMarker final : Tagged, Behaviour<TaggedMarker, Marker> {};

TEST(FindByType, FollowsObjectsAndComponentsAddedAndRemovedBetweenFinds) {
    World world;
    EXPECT_TRUE(world.findObjectsOfType<Marker>().empty());

    GameObject& a = world.createObject("A");
    Marker* first = a.addComponent<PlainMarker>();
    a.addComponent<Unrelated>();
    EXPECT_EQ(world.findObjectsOfType<Marker>(), std::vector<Marker*>{first});

    // Added after a find: to an existing object and as a new object.
    Marker* second = a.addComponent<OtherMarker>();
    GameObject& b = world.createObject("B");
    Marker* third = b.addComponent<PlainMarker>();
    EXPECT_EQ(world.findObjectsOfType<Marker>(), (std::vector<Marker*>{first, second, third}))
        << "creation order: each object's components, then the next object";

    GameObject& copy = world.instantiate(b);
    ASSERT_EQ(world.findObjectsOfType<Marker>().size(), 4u);
    EXPECT_EQ(world.findObjectsOfType<Marker>().back()->gameObject().name, copy.name);

    world.destroy(a);
    world.runFrame(0.02);
    std::vector<Marker*> left = world.findObjectsOfType<Marker>();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], third);
    EXPECT_EQ(&left[1]->gameObject(), &copy);
    EXPECT_EQ(world.findObjectOfType<OtherMarker>(), nullptr) << "went with its object";
}

TEST(FindByType, LiveStateIsReadOnEveryFindAndPointersAreTheTypedOnes) {
    World world;
    GameObject& host = world.createObject("Host");
    TaggedMarker* tagged = host.addComponent<TaggedMarker>();
    ASSERT_EQ(world.findObjectOfType<Marker>(), tagged);
    EXPECT_EQ(world.findObjectOfType<TaggedMarker>()->tag, 7);

    tagged->setEnabled(false);
    EXPECT_EQ(world.findObjectOfType<Marker>(), nullptr);
    tagged->setEnabled(true);
    host.setActive(false);
    EXPECT_EQ(world.findObjectOfType<Marker>(), nullptr);
    host.setActive(true);
    EXPECT_EQ(world.findObjectOfType<Marker>(), tagged);

    World other;
    EXPECT_EQ(other.findObjectOfType<Marker>(), nullptr) << "each world keeps its own lists";
}

}  // namespace
