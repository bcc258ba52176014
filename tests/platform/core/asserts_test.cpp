// The engine's asserts fire on the mistakes they guard against, and say
// what went wrong, instead of the program reading freed memory or running on
// half-built state. Each case runs in a child process that must die.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/headless/headless_backend.h"

namespace {

using namespace platform;

class NeverAttached : public Service {};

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
        "dereferenced a handle to a destroyed or empty entity");
    EXPECT_DEATH(
        {
            World world;
            world.service<NeverAttached>();
        },
        "service not attached to this world");
    EXPECT_DEATH(
        {
            World world;
            world.endBuild();
        },
        "endBuild without beginBuild");
}

}  // namespace
