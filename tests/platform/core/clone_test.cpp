// Clone: a hierarchy copied with its components' field values, references
// inside it remapped to the copy and references outside it left alone, and
// the copy created inside the clone call.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/clone_map.h"
#include "platform/core/world.h"
#include "tests/platform/core/probe.h"
#include "testkit/world_fixture.h"

namespace {

using namespace platform;
using spintest::CallLog;
using spintest::Probe;
using spintest::Script;
using ::testing::ElementsAre;

// Holds references of every kind a game component keeps.
class Holder final : public Behaviour<Holder> {
  public:
    Ref<GameObject> self, child, outside;
    Ref<Probe> childProbe;
    int mass = 0;
    std::string playerName;
    // Left null, this keeps `awake` silent, as for the second `Holder` that `makeBody` puts on the
    // sprite. Set, it is carried into the copy with the other fields, so original and copy write
    // to the same log.
    CallLog* calls = nullptr;

    void awake() override {
        if (!calls) return;
        // Creation of a copy already sees the copy's own parts.
        const bool own = child && child->parent() == &gameObject() && self == &gameObject();
        // Tells whether remapping came before creation. In a copy whose handles still held the old
        // values, `child` would be the original sprite, its parent the original body, and the
        // comparison with this component's own object would fail.
        calls->add(own ? "holder.awake sees its own parts" : "holder.awake sees foreign parts");
    }
    // Every handle field is offered to the map, `outside` too: the map decides which targets have
    // a counterpart in the copy. A handle left out here would go on pointing into the original
    // hierarchy.
    void remapRefs(const CloneMap& map) override {
        map.remap(self);
        map.remap(child);
        map.remap(outside);
        map.remap(childProbe);
    }
};

class Clone : public spintest::WorldFixture {
  protected:
    CallLog calls;
    // Null until `makeBody` runs; the target that must stay the same after a clone.
    GameObject* camera = nullptr;

    // Body (Holder) -> Sprite (Probe, Holder pointing back at Body) -> Label.
    GameObject& makeBody() {
        camera = &world.createObject("Camera");
        GameObject& body = world.createObject("Body");
        body.tag = "Player";
        body.setLayer(8);
        // Position, scale, angles, tag, layer and the fields below get distinctive values, so a
        // copy that came out with defaults would fail the comparisons.
        body.transform().setLocalPosition({1, 2, 0});
        body.transform().setLocalScale(1.5f);
        body.transform().setLocalEulerAngles({0, 0, 30});
        GameObject& sprite = world.createObject("Sprite", &body);
        world.createObject("Label", &sprite);
        Probe* p = sprite.addComponent<Probe>(calls, "sprite");
        Holder* h = body.addComponent<Holder>();
        h->self = &body;
        h->child = &sprite;
        h->childProbe = p;
        h->outside = camera;
        h->mass = 42;
        h->playerName = "Fidget";
        h->calls = &calls;
        // `child` and `calls` stay unset on this one, so it adds no line to the log and the
        // expected call lists name only the body's `Holder`.
        Holder* back = sprite.addComponent<Holder>();
        back->self = &body;  // a child pointing at the root of its hierarchy
        back->setEnabled(false);
        return body;
    }
};

TEST_F(Clone, RemapsReferencesInsideTheHierarchyAndKeepsThoseOutside) {
    GameObject& body = makeBody();
    GameObject& copy = world.instantiate(body);

    ASSERT_NE(&copy, &body);
    EXPECT_EQ(copy.name, "Body");
    EXPECT_EQ(copy.tag, "Player");
    EXPECT_EQ(copy.layer(), 8);
    EXPECT_EQ(copy.transform().localPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(copy.transform().localScale(), Vec3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(copy.transform().localEulerAngles(), Vec3(0, 0, 30));
    ASSERT_EQ(copy.childCount(), 1u);
    GameObject& copySprite = *copy.child(0);
    ASSERT_EQ(copySprite.childCount(), 1u);
    EXPECT_EQ(copySprite.child(0)->name, "Label");

    Holder* h = copy.getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    // The copy must own a separate component; a shared one would also pass the value checks that
    // follow.
    EXPECT_NE(h, body.getComponent<Holder>());
    EXPECT_TRUE(h->self == &copy);
    EXPECT_TRUE(h->child == &copySprite);
    // Component handles are remapped as well as object handles: this one must lead to the probe on
    // the copied sprite.
    EXPECT_TRUE(h->childProbe == copySprite.getComponent<Probe>());
    EXPECT_TRUE(h->outside == camera) << "outside the hierarchy: left alone";
    EXPECT_EQ(h->mass, 42);
    EXPECT_EQ(h->playerName, "Fidget");

    Holder* back = copySprite.getComponent<Holder>();
    EXPECT_TRUE(back->self == &copy);
    EXPECT_FALSE(back->enabled()) << "a disabled component stays disabled";

    // The original is untouched.
    Holder* original = body.getComponent<Holder>();
    // Remapping must write to the copy's fields only, so the original's handles are compared once
    // more.
    EXPECT_TRUE(original->self == &body);
    EXPECT_TRUE(original->child == body.child(0));
}

TEST_F(Clone, TheCopyIsCreatedInsideTheCloneCallWithItsReferencesAlreadyRemapped) {
    GameObject& body = makeBody();
    // Lets the original get past its own start, and the clear then drops its lines. What is logged
    // from here on comes from the copy alone.
    runFrames(1);
    calls.clear();

    calls.add("before");
    world.instantiate(body);
    calls.add("after");
    // The body's component wakes before those of its child, and both lines fall between the two
    // markers, so creation is finished when `instantiate` returns.
    EXPECT_THAT(calls.lines, ElementsAre("before", "holder.awake sees its own parts",
                                         "sprite.awake", "sprite.enable", "after"));
    runFrames(1);
    EXPECT_EQ(calls.count("sprite.start"), 1) << "start waits for the frame";
}

TEST_F(Clone, AHiddenTemplateGivesAHiddenCopyCreatedWhenShown) {
    GameObject& body = makeBody();
    body.setActive(false);
    // Drops whatever building and hiding the original logged, so an empty log below means that the
    // copy ran no creation call.
    calls.clear();
    GameObject& copy = world.instantiate(body);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(calls.lines.empty());
    copy.setActive(true);
    EXPECT_THAT(calls.lines,
                ElementsAre("holder.awake sees its own parts", "sprite.awake", "sprite.enable"));
}

TEST_F(Clone, DuringASceneBuildTheCopyIsCreatedWithTheScene) {
    addAndLoadScene("Level", [&](World& w) {
        GameObject& body = makeBody();
        w.instantiate(body);
        calls.add("builder done");
    });
    EXPECT_EQ(calls.first("builder done"), 0) << "no creation while the scene is built";
    // Two means one for the original and one for the copy, both held back until the builder
    // returned. By then the original's fields are set too, so its `Holder` also reports its own
    // parts.
    EXPECT_EQ(calls.count("sprite.awake"), 2);
    EXPECT_EQ(calls.count("holder.awake sees its own parts"), 2);
}

TEST_F(Clone, APlacedCloneIsAtItsWorldPlaceBeforeItsCreation) {
    GameObject& body = makeBody();
    GameObject& holder = world.createObject("Holder");
    holder.transform().setLocalPosition({10, 0, 0});
    holder.transform().setLocalScale(2);
    holder.transform().setLocalEulerAngles({0, 0, 90});
    Vec3 seenAtCreation;
    Script* s = body.addComponent<Script>();
    // The callback is copied along with the `Script`, so the copy's awake stores its position
    // here. The original stands at (1, 2, 0), which the checks for (3, 4) would reject.
    s->onAwake = [&](Script& me) { seenAtCreation = me.transform().position(); };

    // The position is meant in world space. Under a parent at (10, 0), scaled by 2 and turned 90
    // degrees, world (3, 4) is local (2, 3.5): doubled (4, 7), turned (-7, 4), shifted (3, 4).
    // Taken as local, (3, 4) would land at (2, 6).
    GameObject& copy = world.instantiate(body, {3, 4, 0}, {0, 0, 45}, &holder);
    EXPECT_EQ(copy.parent(), &holder);
    EXPECT_NEAR(copy.transform().position().x, 3, 1e-5);
    EXPECT_NEAR(copy.transform().position().y, 4, 1e-5);
    // Unlike the position, the angles are local to the new parent: 45 stays 45 although the holder
    // is itself turned by 90.
    EXPECT_EQ(copy.transform().localEulerAngles(), Vec3(0, 0, 45));
    EXPECT_NEAR(seenAtCreation.x, 3, 1e-5);
    EXPECT_NEAR(seenAtCreation.y, 4, 1e-5);
}

TEST_F(Clone, AnObjectClonedIntoItselfIsCopiedOnce) {
    GameObject& body = makeBody();
    // The new parent is also the source. If the copy were attached first and the children walked
    // afterwards, the walk would meet the copy itself.
    GameObject& copy = world.instantiate(body, &body);
    EXPECT_EQ(copy.parent(), &body);
    // The original sprite and the copy.
    EXPECT_EQ(body.childCount(), 2u);
    ASSERT_EQ(copy.childCount(), 1u) << "the copy does not contain itself";
    EXPECT_EQ(copy.child(0)->name, "Sprite");
    EXPECT_EQ(world.objectCount(), 1u + 3u + 3u);  // camera, body tree, copy tree
}

}  // namespace
