// The engine's asserts fire on the mistakes they guard against, and say
// what went wrong and how to put it right, instead of the program reading
// freed memory or running on half-built state. Each case runs in a child
// process that must die with the assert's message.
#include <gtest/gtest.h>

#include <new>

#include "platform/core/scene_singleton.h"
#include "platform/core/world.h"
#include "platform/headless/headless_backend.h"

namespace {

using namespace platform;

class NeverAttached : public Service {};

struct Role final : Behaviour<Role> {
    static constexpr SceneSingleton<Role> instance{};
    int value = 0;
};

// An entity made and unmade by hand, to destroy one twice.
struct Bare final : Entity {};

TEST(EngineAssertsDeathTest, FireOnTheMistakesTheyGuard) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            World world;
            GameObject& obj = world.createObject("Doomed");
            Ref<GameObject> handle = &obj;
            world.destroy(obj);
            world.runFrame(0);  // the end of the frame frees it
            (void)handle->name;
        },
        "dereferenced a handle to a destroyed or empty entity: test the Ref");
    EXPECT_DEATH(
        {
            World world;
            world.service<NeverAttached>();
        },
        "service not attached to this world: addService");
    EXPECT_DEATH(
        {
            World world;
            world.endBuild();
        },
        "endBuild without beginBuild: call beginBuild first");
    EXPECT_DEATH(
        {
            World world;
            world.createObject("Layered").setLayer(32);
        },
        "layers are numbered 0 to 31: pass one");
    EXPECT_DEATH(
        {
            World world;
            GameObject& parent = world.createObject("Parent");
            GameObject& child = world.createObject("Child");
            child.setParent(&parent);
            parent.setParent(&child);
        },
        "cannot become a child of its own subtree: give it a parent outside");
    EXPECT_DEATH(
        {
            World world;
            Role* role = world.createObject("Timed").addComponent<Role>();
            role->invokeRepeating("tick", 1, 0, [] {});
        },
        "a repeating timer needs an interval above zero: use invoke");
    EXPECT_DEATH(
        {
            World world;
            (void)Role::instance->value;
        },
        "no live holder of this scene role: .* test get\\(\\) for null");
    EXPECT_DEATH(
        {
            alignas(Bare) unsigned char room[sizeof(Bare)];
            Bare* bare = ::new (static_cast<void*>(room)) Bare;
            bare->Bare::~Bare();
            bare->Bare::~Bare();
        },
        // Under the sanitizers the second destructor's call is caught first.
        "freed an unknown entity slot: an entity was destroyed twice|invalid vptr");
}

}  // namespace
