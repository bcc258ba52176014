// Weak handles and deferred destroy: a destroyed object answers until the
// end of its frame, then every handle to it, its children and its
// components reads as gone, and no later object ever answers in its place.
#include <gtest/gtest.h>

#include <type_traits>

#include "platform/core/world.h"
#include "tests/platform/core/probe.h"
#include "testkit/world_fixture.h"

namespace {

using namespace platform;
using spintest::CallLog;
using spintest::Probe;
using spintest::Script;

class Handles : public spintest::WorldFixture {
  protected:
    CallLog calls;
};

TEST_F(Handles, StayValidUntilTheEndOfTheFrameOfTheDestroyThenAllReadAsGone) {
    GameObject& root = world.createObject("Root");
    GameObject& kid = world.createObject("Kid", &root);
    Ref<GameObject> rootRef = &root, kidRef = &kid;
    Ref<Probe> kidProbe = kid.addComponent<Probe>(calls, "kid");
    Ref<Component> asBase = kidProbe;
    runFrames(1);

    bool validInUpdate = false, validInGui = false;
    Script* killer = world.createObject("Killer").addComponent<Script>();
    int frame = 0;
    killer->onFrame = [&](Script& s) {
        if (++frame != 2) return;
        s.world().destroy(root);
        validInUpdate = rootRef.alive() && kidRef.alive() && kidProbe.alive();
        EXPECT_TRUE(root.isDestroyPending());
        EXPECT_TRUE(kid.isDestroyPending()) << "the subtree goes with it";
        EXPECT_EQ(kidRef->name, "Kid") << "it still answers";
    };
    runFrames(1);  // frame 1: nothing yet
    EXPECT_TRUE(rootRef.alive());

    // A GUI-pass look at the handles in the frame of the destroy.
    struct Gui final : Behaviour<Gui> {
        std::function<void()> fn;
        void onGui() override { fn(); }
    };
    world.createObject("Gui").addComponent<Gui>()->fn = [&] {
        if (frame == 2) validInGui = rootRef.alive();
    };
    runFrames(1);  // frame 2: destroyed at its end
    EXPECT_TRUE(validInUpdate);
    EXPECT_TRUE(validInGui);
    for (bool gone : {!rootRef, !kidRef, !kidProbe, !asBase})
        EXPECT_TRUE(gone);
    EXPECT_EQ(rootRef.get(), nullptr);
    EXPECT_TRUE(kidProbe == nullptr);
    EXPECT_EQ(world.find("Kid"), nullptr);
    EXPECT_EQ(calls.count("kid.destroy"), 1);
}

TEST_F(Handles, AStaleHandleNeverRevivesWhenItsSlotIsReused) {
    std::vector<Ref<GameObject>> stale;
    for (int round = 0; round < 3; ++round) {
        std::vector<GameObject*> made;
        for (int i = 0; i < 50; ++i)
            made.push_back(&world.createObject("O"));
        for (GameObject* o : made) {
            stale.emplace_back(o);
            world.destroy(*o);
        }
        runFrames(1);
        for (auto& r : stale)
            ASSERT_FALSE(r.alive()) << "round " << round;
    }
    // Fresh objects take the freed slots; the old handles still read as gone
    // and are not equal to handles of the newcomers.
    GameObject& fresh = world.createObject("Fresh");
    Ref<GameObject> freshRef = &fresh;
    for (auto& r : stale) {
        EXPECT_FALSE(r.alive());
        EXPECT_FALSE(r == freshRef);
    }
}

TEST_F(Handles, CompareByIdentity) {
    GameObject& a = world.createObject("A");
    GameObject& b = world.createObject("A");
    Ref<GameObject> a1 = &a, a2 = &a, b1 = &b, empty;
    EXPECT_TRUE(a1 == a2);
    EXPECT_FALSE(a1 == b1) << "same name, another object";
    EXPECT_TRUE(a1 == &a);
    EXPECT_TRUE(empty == Ref<GameObject>());
    EXPECT_TRUE(empty == nullptr);
    empty = a1;
    empty.reset();
    EXPECT_FALSE(empty.alive());
}

TEST_F(Handles, DestroysAskedForByOnDestroyHappenInTheSameFrame) {
    GameObject& first = world.createObject("First");
    GameObject& second = world.createObject("Second");
    Ref<GameObject> secondRef = &second;
    first.addComponent<Probe>(calls, "first");
    second.addComponent<Probe>(calls, "second");
    Script* chain = first.addComponent<Script>();
    chain->onDestroyed = [&](Script& s) { s.world().destroy(second); };
    runFrames(1);

    world.destroy(first);
    world.destroy(first);  // twice is once
    runFrames(1);
    EXPECT_FALSE(secondRef.alive());
    EXPECT_EQ(calls.count("first.destroy"), 1);
    EXPECT_EQ(calls.count("second.destroy"), 1);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(Handles, DestroyingAChildFirstAndThenItsParentDestroysEachOnce) {
    GameObject& parent = world.createObject("P");
    GameObject& kid = world.createObject("K", &parent);
    parent.addComponent<Probe>(calls, "P");
    kid.addComponent<Probe>(calls, "K");
    runFrames(1);
    world.destroy(kid);
    world.destroy(parent);
    runFrames(1);
    EXPECT_EQ(calls.count("K.destroy"), 1);
    EXPECT_EQ(calls.count("P.destroy"), 1);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(Handles, ADestroyedChildLeavesItsParentsChildList) {
    GameObject& parent = world.createObject("P");
    GameObject& a = world.createObject("A", &parent);
    world.createObject("B", &parent);
    world.destroy(a);
    EXPECT_EQ(parent.childCount(), 2u) << "still there until the end of the frame";
    runFrames(1);
    ASSERT_EQ(parent.childCount(), 1u);
    EXPECT_EQ(parent.child(0)->name, "B");
}

// A handle converts to a handle of a base on its own; towards a derived
// type only through refCast, which checks the entity is one.
static_assert(std::is_convertible_v<Ref<Probe>, Ref<Component>>);
static_assert(!std::is_convertible_v<Ref<Component>, Ref<Probe>>);
static_assert(!std::is_constructible_v<Ref<Probe>, Ref<Component>>);

TEST_F(Handles, RefCastGivesTheDerivedHandleOnlyForAnEntityOfThatKind) {
    GameObject& obj = world.createObject("Obj");
    Ref<Component> probe = obj.addComponent<Probe>(calls, "p");
    Ref<Component> script = obj.addComponent<Script>();
    EXPECT_EQ(refCast<Probe>(probe).get(), static_cast<Component*>(probe.get()));
    EXPECT_FALSE(refCast<Probe>(script)) << "a Script is no Probe";
    EXPECT_FALSE(refCast<Probe>(Ref<Component>())) << "an empty handle stays empty";
    world.destroy(obj);
    runFrames(1);
    EXPECT_FALSE(refCast<Probe>(probe)) << "a stale handle stays stale";
}

}  // namespace
