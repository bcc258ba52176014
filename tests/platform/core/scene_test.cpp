// The scene list: loads by name or index at the end of the frame, keep-alive
// objects, the scene-loaded notification and finding live components.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "tests/platform/core/probe.h"
#include "testkit/world_fixture.h"

namespace {

using namespace platform;
using spintest::CallLog;
using spintest::Probe;
using spintest::Script;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A family of managers: the base they share, and two members.
struct Manager : Component {};
struct PlainManager final : Behaviour<PlainManager, Manager> {};
struct SpecialManager final : Behaviour<SpecialManager, Manager> {};

// Every test starts with Splash loaded but no frame run: its probe has logged awake and enable,
// and start still waits for the first frame. The probes share one log and carry their scene's name
// as label, so a line such as "Menu.awake" tells which scene made the call.
class Scenes : public spintest::WorldFixture {
  protected:
    CallLog calls;
    std::vector<std::string> systemLog;

    void SetUp() override {
        // The tap keeps only the "system" channel, so tests can check the lines written when a
        // load is refused. It captures the fixture, so TearDown has to take it off before the
        // fixture goes away.
        log::setTap([this](const std::string& channel, log::Level, const std::string& line) {
            if (channel == "system") systemLog.push_back(line);
        });
        // Each scene has one object named after it, with a probe.
        for (const char* name : {"Splash", "Menu", "InGame"})
            world.addScene(name, [this, name](World& w) {
                w.createObject(std::string(name) + "Root").addComponent<Probe>(calls, name);
            });
        world.onSceneLoaded([this](const std::string& name, int index) {
            calls.add("loaded " + name + " " + std::to_string(index));
        });
        // Applied directly instead of through a frame, so time is still zero and no start has run
        // when the test body begins.
        ASSERT_TRUE(world.loadScene(0));
        world.applyPendingSceneLoad();
    }
    void TearDown() override {
        log::setTap({});
        WorldFixture::TearDown();
    }
};

TEST_F(Scenes, LoadByNameOrIndexTakesEffectAtTheEndOfTheFrame) {
    EXPECT_EQ(world.sceneName(), "Splash");
    EXPECT_EQ(world.sceneIndex(), 0);
    EXPECT_EQ(world.sceneCount(), 3);
    Ref<GameObject> splashRoot = world.find("SplashRoot");
    ASSERT_TRUE(splashRoot);

    std::string sceneDuringTheFrame;
    bool rootAliveInTheFrame = false;
    // The script sits on Splash's own root, so the load it asks for also destroys it at the end of
    // the same frame. Its hook runs once, and the locals it captures by reference are still in
    // scope then.
    Script* loader = splashRoot->addComponent<Script>();
    loader->onFrame = [&](Script& s) {
        EXPECT_TRUE(s.world().loadScene("Menu"));
        // Read after loadScene has already returned true: the request is only noted, and the old
        // name and root hold until the frame ends.
        sceneDuringTheFrame = s.world().sceneName();
        rootAliveInTheFrame = splashRoot.alive();
    };
    runFrames(1);
    EXPECT_EQ(sceneDuringTheFrame, "Splash");
    EXPECT_TRUE(rootAliveInTheFrame);
    EXPECT_EQ(world.sceneName(), "Menu");
    EXPECT_EQ(world.sceneIndex(), 1);
    EXPECT_FALSE(splashRoot.alive());
    EXPECT_NE(world.find("MenuRoot"), nullptr);

    EXPECT_TRUE(world.loadScene(2));
    runFrames(1);
    EXPECT_EQ(world.sceneName(), "InGame");
    // Only InGameRoot is left; a count of 2 would mean that MenuRoot outlived its scene.
    EXPECT_EQ(world.objectCount(), 1u);

    // Loading the scene that is loaded builds it afresh.
    Ref<GameObject> first = world.find("InGameRoot");
    world.loadScene("InGame");
    runFrames(1);
    EXPECT_FALSE(first.alive());
    EXPECT_NE(world.find("InGameRoot"), nullptr);
    EXPECT_EQ(calls.count("InGame.destroy"), 1);
    // One awake from the load by index and one from the reload, against a single destroy: the
    // second root is still alive.
    EXPECT_EQ(calls.count("InGame.awake"), 2);
}

TEST_F(Scenes, TheNotificationComesOnceTheSceneExistsAndBeforeAnyStart) {
    // Drops what SetUp logged for Splash (awake, enable, loaded), so the list below begins with
    // the first frame.
    calls.clear();
    world.loadScene("Menu");
    // The first frame starts Splash and swaps the scenes at its end; the second is needed for
    // Menu.start. The old scene is fully destroyed before the new one awakes.
    runFrames(2);
    EXPECT_THAT(calls.lines,
                ElementsAre("Splash.start", "Splash.disable", "Splash.destroy", "Menu.awake",
                            "Menu.enable", "loaded Menu 1", "Menu.start"));
}

TEST_F(Scenes, UnknownScenesAreRefusedAndTheCurrentOneGoesOn) {
    EXPECT_FALSE(world.loadScene("Nowhere"));
    // With three scenes the valid indexes are 0 to 2, so 3 is the first one past the end and -1
    // the first one before it.
    EXPECT_FALSE(world.loadScene(3));
    EXPECT_FALSE(world.loadScene(-1));
    runFrames(1);
    EXPECT_EQ(world.sceneName(), "Splash");
    EXPECT_NE(world.find("SplashRoot"), nullptr);
    // One line for each refusal, in the order of the calls.
    ASSERT_EQ(systemLog.size(), 3u);
    EXPECT_THAT(systemLog[0], HasSubstr("\"Nowhere\""));
    EXPECT_THAT(systemLog[1], HasSubstr("index 3"));
}

TEST_F(Scenes, KeepAliveObjectsSurviveWithTheirChildrenAndComponents) {
    GameObject& keeper = world.createObject("AdManager");
    GameObject& kid = world.createObject("Kid", &keeper);
    keeper.addComponent<Probe>(calls, "keeper");
    kid.addComponent<Probe>(calls, "kid");
    world.keepAlive(kid);  // marks the root of its hierarchy
    EXPECT_TRUE(keeper.keepAlive());
    // Refs rather than the plain references above, because alive() can still be asked after an
    // object is gone.
    Ref<GameObject> keeperRef = &keeper, kidRef = &kid;

    for (const char* next : {"Menu", "InGame", "Menu"}) {
        world.loadScene(next);
        runFrames(1);
        ASSERT_TRUE(keeperRef.alive()) << next;
        ASSERT_TRUE(kidRef.alive()) << next;
    }
    EXPECT_EQ(calls.count("keeper.disable"), 0) << "kept, not re-created";
    EXPECT_EQ(calls.count("kid.awake"), 1);
    EXPECT_EQ(world.objectCount(), 3u);  // the two kept and MenuRoot
}

// Keep-alive protects an object from the scene change, not from a destroy asked for earlier. No
// frame runs between the two here, so applying the load has to carry out the queued destroy
// itself.
TEST_F(Scenes, ADestroyStillQueuedWhenALoadIsAppliedDirectlyIsCarriedOut) {
    GameObject& keeper = world.createObject("Keeper");
    keeper.addComponent<Probe>(calls, "keeper");
    world.keepAlive(keeper);
    Ref<GameObject> ref = &keeper;
    world.destroy(keeper);
    world.loadScene("Menu");
    world.applyPendingSceneLoad();  // as the program does at start-up
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(calls.count("keeper.destroy"), 1);
}

TEST_F(Scenes, FindObjectOfTypeGivesTheLiveComponentInTheLoadedScenes) {
    // Splash holds only a probe, which is not a Manager.
    EXPECT_EQ(world.findObjectOfType<Manager>(), nullptr);

    GameObject& hidden = world.createObject("Hidden");
    hidden.addComponent<PlainManager>();
    hidden.setActive(false);
    GameObject& disabledHost = world.createObject("Disabled");
    // Here the object stays active and only the component is off, the other way of not counting.
    disabledHost.addComponent<PlainManager>()->setEnabled(false);
    EXPECT_EQ(world.findObjectOfType<Manager>(), nullptr)
        << "hidden and disabled ones do not count";

    GameObject& doomed = world.createObject("Doomed");
    doomed.addComponent<PlainManager>();
    GameObject& kept = world.createObject("Kept");
    SpecialManager* special = kept.addComponent<SpecialManager>();
    world.keepAlive(kept);
    // No frame runs before the checks below, so the object is merely queued for destruction, yet
    // the search must skip it already.
    world.destroy(doomed);
    EXPECT_EQ(world.findObjectOfType<Manager>(), special) << "a destroyed one is already gone";
    // Four managers were added; the hidden, the disabled and the doomed one are left out, and the
    // one on Kept remains.
    EXPECT_EQ(world.findObjectsOfType<Manager>().size(), 1u);

    world.loadScene("Menu");
    runFrames(1);
    EXPECT_EQ(world.findObjectOfType<Manager>(), special) << "found through its base class";
    EXPECT_EQ(world.findObjectOfType<SpecialManager>(), special);
    // Splash's probe had the label "Splash", so this also shows that the search does not return a
    // component of the unloaded scene.
    EXPECT_EQ(world.findObjectOfType<Probe>()->label(), "Menu");
}

}  // namespace
