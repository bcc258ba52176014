// The component life cycle and the frame: creation, enable and disable,
// start, the fixed-step accumulator and the order of one frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <functional>
#include <utility>

#include "platform/core/service.h"
#include "platform/core/world.h"
#include "tests/platform/core/probe.h"
#include "testkit/world_fixture.h"

namespace {

using namespace platform;
using spintest::CallLog;
using spintest::Probe;
using spintest::Script;
using ::testing::ElementsAre;

class LifeCycle : public spintest::WorldFixture {
  protected:
    CallLog calls;
    Probe* probe(GameObject& o, const std::string& label) {
        return o.addComponent<Probe>(calls, label);
    }
};

TEST_F(LifeCycle, SceneCreatesEveryShownObjectBeforeAnyStartAndHiddenOnesWhenShown) {
    GameObject* hidden = nullptr;
    world.onSceneLoaded([&](const std::string& name, int) { calls.add("loaded " + name); });
    addAndLoadScene("Level", [&](World& w) {
        GameObject& a = w.createObject("A");
        probe(a, "A");
        probe(w.createObject("C", &a), "C");
        hidden = &w.createObject("B");
        probe(*hidden, "B");
        hidden->setActive(false);
        probe(w.createObject("D"), "D");
        calls.add("built");
    });
    // Nothing runs while the scene is built; creation in creation order, each
    // object's awake before its enable; the notification once all exist.
    EXPECT_THAT(calls.lines, ElementsAre("built", "A.awake", "A.enable", "C.awake", "C.enable",
                                         "D.awake", "D.enable", "loaded Level"));

    runFrames(1);
    EXPECT_THAT(calls.since(8), ElementsAre("A.start", "C.start", "D.start"));

    const size_t mark = calls.lines.size();
    hidden->setActive(true);
    EXPECT_THAT(calls.since(mark), ElementsAre("B.awake", "B.enable")) << "inside setActive";
    runFrames(1);
    EXPECT_THAT(calls.since(mark), ElementsAre("B.awake", "B.enable", "B.start"));

    // Hiding and showing again runs neither creation nor start a second time.
    hidden->setActive(false);
    hidden->setActive(true);
    runFrames(3);
    EXPECT_EQ(calls.count("B.awake"), 1);
    EXPECT_EQ(calls.count("B.start"), 1);
    EXPECT_EQ(calls.count("B.disable"), 1);
    EXPECT_EQ(calls.count("B.enable"), 2);
}

TEST_F(LifeCycle, EnableAndDisableFollowEveryChangeOfTheEffectiveState) {
    GameObject& parent = world.createObject("P");
    GameObject& kid = world.createObject("K", &parent);
    GameObject& hiddenRoot = world.createObject("H");
    hiddenRoot.setActive(false);
    probe(parent, "P");
    Probe* kidProbe = probe(kid, "K");
    calls.clear();

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    const Step steps[] = {
        {"hide the parent", [&] { parent.setActive(false); }, {"P.disable", "K.disable"}},
        {"hide the child under a hidden parent", [&] { kid.setActive(false); }, {}},
        {"show the parent", [&] { parent.setActive(true); }, {"P.enable"}},
        {"show the child", [&] { kid.setActive(true); }, {"K.enable"}},
        {"disable the child's component", [&] { kidProbe->setEnabled(false); }, {"K.disable"}},
        {"hide the parent", [&] { parent.setActive(false); }, {"P.disable"}},
        {"enable the component under a hidden parent", [&] { kidProbe->setEnabled(true); }, {}},
        {"show the parent", [&] { parent.setActive(true); }, {"P.enable", "K.enable"}},
        {"move the child under a hidden root", [&] { kid.setParent(&hiddenRoot); }, {"K.disable"}},
        {"make the child a shown root", [&] { kid.setParent(nullptr); }, {"K.enable"}},
        {"show what is shown", [&] { parent.setActive(true); }, {}},
    };
    for (const Step& s : steps) {
        const size_t mark = calls.lines.size();
        s.act();
        EXPECT_EQ(calls.since(mark), s.expected) << s.what;
    }
    EXPECT_TRUE(kid.activeInHierarchy());
    EXPECT_TRUE(kidProbe->isActiveAndEnabled());
}

TEST_F(LifeCycle, StartRunsOnceBeforeTheFirstFixedStepOrFrameWhicheverComesFirst) {
    GameObject& a = world.createObject("A");
    GameObject& b = world.createObject("B");
    b.setActive(false);
    probe(a, "A")->logSteps = true;
    probe(b, "B")->logSteps = true;
    // A shows B during its first fixed step; B then starts before the second
    // fixed step of the same frame.
    Script* shower = a.addComponent<Script>();
    shower->onFixed = [&](Script&) { b.setActive(true); };
    calls.clear();

    world.runFrame(2 * Time::kFixedDeltaTime);
    EXPECT_THAT(calls.lines,
                ElementsAre("A.start", "A.fixed", "B.awake", "B.enable", "B.start", "A.fixed",
                            "B.fixed", "A.update", "B.update", "A.gui", "B.gui"));

    // A frame too short for a fixed step: start comes before the first update.
    const size_t mark = calls.lines.size();
    GameObject& c = world.createObject("C");
    probe(c, "C")->logSteps = true;
    world.runFrame(0.001);
    EXPECT_THAT(calls.since(mark), ElementsAre("C.awake", "C.enable", "C.start", "A.update",
                                               "B.update", "C.update", "A.gui", "B.gui", "C.gui"));
}

TEST_F(LifeCycle, AComponentAddedToALiveObjectIsCreatedAtOnceOrWhenItsObjectIsShown) {
    GameObject& shown = world.createObject("S");
    probe(shown, "S");
    EXPECT_THAT(calls.lines, ElementsAre("S.awake", "S.enable"));

    GameObject& hidden = world.createObject("H");
    hidden.setActive(false);
    Probe* p = probe(hidden, "H");
    p->setEnabled(false);
    EXPECT_EQ(calls.count("H.awake"), 0);
    hidden.setActive(true);
    // Creation runs for a disabled component; enabling waits for the component.
    EXPECT_EQ(calls.count("H.awake"), 1);
    EXPECT_EQ(calls.count("H.enable"), 0);
    p->setEnabled(true);
    EXPECT_EQ(calls.count("H.enable"), 1);
}

TEST_F(LifeCycle, AnObjectHiddenByItsOwnEnableLeavesItsLaterComponentsDisabled) {
    GameObject& o = world.createObject("O");
    o.setActive(false);
    Script* hider = o.addComponent<Script>();
    bool hideOnce = true;
    hider->onEnabled = [&](Script& s) {
        if (hideOnce) s.gameObject().setActive(false);
        hideOnce = false;
    };
    probe(o, "later");
    o.setActive(true);
    EXPECT_EQ(calls.count("later.awake"), 1);
    EXPECT_EQ(calls.count("later.enable"), 0) << "its object was hidden again before its turn";
    runFrames(1);
    EXPECT_EQ(calls.count("later.start"), 0);

    o.setActive(true);
    runFrames(1);
    EXPECT_EQ(calls.count("later.enable"), 1);
    EXPECT_EQ(calls.count("later.start"), 1);
}

TEST_F(LifeCycle, DestroyDisablesThenDestroysAtTheEndOfTheFrameAndOnlyWhatWasCreated) {
    GameObject& shown = world.createObject("S");
    probe(shown, "S");
    probe(world.createObject("Kid", &shown), "Kid");
    GameObject& never = world.createObject("N");
    never.setActive(false);
    probe(never, "N");
    runFrames(1);
    calls.clear();

    Script* killer = world.createObject("Killer").addComponent<Script>();
    bool asked = false;
    killer->onFrame = [&](Script& s) {
        if (asked) return;
        asked = true;
        s.world().destroy(shown);
        s.world().destroy(never);
        calls.add("asked");
    };
    runFrames(1);
    EXPECT_THAT(calls.lines,
                ElementsAre("asked", "S.disable", "Kid.disable", "S.destroy", "Kid.destroy"));
}

TEST_F(LifeCycle, TearingDownTheWorldRunsOnDestroyOfCreatedComponents) {
    CallLog j;
    {
        World w;
        w.createObject("A").addComponent<Probe>(j, "A");
        GameObject& h = w.createObject("H");
        h.setActive(false);
        h.addComponent<Probe>(j, "H");
    }
    EXPECT_EQ(j.count("A.destroy"), 1);
    EXPECT_EQ(j.count("H.destroy"), 0);
}

// ---- time ----

struct StepCase {
    // Seconds handed to runFrame, before the time scale and the limit on long frames.
    double frameTime;
    int frames;
    float timeScale;
    // Whole fixed steps expected over all the frames together.
    int64_t steps;
    double scaledTime;
};

// GoogleTest finds this by argument type because it is in the same namespace as StepCase; without
// it a failing case would be printed as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.frames << " frames of " << c.frameTime << " s at time scale " << c.timeScale;
}

class FixedSteps : public spintest::WorldFixture, public ::testing::WithParamInterface<StepCase> {
  protected:
    CallLog calls;
};

TEST_P(FixedSteps, FollowTheScaledTimeAccumulated) {
    const StepCase& c = GetParam();
    world.setTimeScale(c.timeScale);
    Probe* p = world.createObject("P").addComponent<Probe>(calls, "P");
    for (int i = 0; i < c.frames; ++i)
        world.runFrame(c.frameTime);
    EXPECT_EQ(world.time().fixedStepCount, c.steps);
    EXPECT_EQ(p->fixedUpdates, c.steps);
    EXPECT_EQ(p->updates, c.frames) << "frames run at every time scale";
    EXPECT_NEAR(world.time().time, c.scaledTime, 1e-9);
}

// A step is 0.02 s, so 1 s gives 50 and half speed gives 25. The stall of 2 s is cut to 0.25 s,
// which is 12 steps with 0.01 s left over, too little for another.
INSTANTIATE_TEST_SUITE_P(
    Accumulator, FixedSteps,
    ::testing::Values(StepCase{1.0 / 60, 60, 1, 50, 1.0},     // 60 fps: 5 steps per 6 frames
                      StepCase{0.02, 50, 1, 50, 1.0},         // one step per frame
                      StepCase{0.1, 10, 1, 50, 1.0},          // five steps per frame
                      StepCase{1.0 / 60, 60, 0, 0, 0.0},      // paused
                      StepCase{1.0 / 60, 60, 0.5f, 25, 0.5},  // slow motion
                      StepCase{2.0, 1, 1, 12, 0.25}));        // a stall counts as 0.25 s

class RecordingBackend : public Backend {
  public:
    explicit RecordingBackend(CallLog& j) : log_(&j) {}
    void pollEvents(World&) override { log_->add("input"); }
    void render(World&) override { log_->add("render"); }
    void present(World&) override { log_->add("present"); }

  private:
    CallLog* log_;
};

class RecordingService : public Service {
  public:
    explicit RecordingService(CallLog& j) : log_(&j) {}
    void afterFixedUpdate(World&, float) override { log_->add("physics"); }

  private:
    CallLog* log_;
};

TEST(Frame, RunsItsPartsInOrderAndEndsWithDestroysThenTheSceneLoad) {
    CallLog j;
    World w;
    RecordingBackend backend(j);
    w.setBackend(&backend);
    w.addService<RecordingService>(j);
    w.addScene("Next", [&](World&) { j.add("next scene"); });

    GameObject& o = w.createObject("O");
    Probe* p = o.addComponent<Probe>(j, "O");
    p->logSteps = true;
    Script* s = o.addComponent<Script>();
    GameObject& doomed = w.createObject("Doomed");
    doomed.addComponent<Probe>(j, "Doomed");
    w.runFrame(0.001);  // start everything before recording

    bool once = true;
    s->onFrame = [&](Script& me) {
        if (!once) return;
        once = false;
        // A call due now and a tween set now both run in this frame's slots.
        me.invoke("t", 0, [&] { j.add("timer"); });
        me.world().tweens().value(me.gameObject(), 0, 1, 1, [&](float) { j.add("tween"); });
        me.world().destroy(doomed);
        me.world().loadScene("Next");
    };
    j.clear();
    w.runFrame(Time::kFixedDeltaTime);
    EXPECT_THAT(j.lines, ElementsAre("input", "O.fixed", "physics", "O.update", "timer", "tween",
                                     "render", "O.gui", "present", "Doomed.disable",
                                     "Doomed.destroy", "O.disable", "O.destroy", "next scene"));
}

// ---- sleepers ----

// Counts its fixed steps and sleeps after each, as a dot at rest does.
class Sleeper final : public Behaviour<Sleeper> {
  public:
    std::vector<std::string>* order = nullptr;
    int steps = 0;
    void fixedUpdate() override {
        ++steps;
        if (order) order->push_back("sleeper");
        sleepUntilMoved();
    }
};

// Runs a test's action in its fixed step; made before the sleeper, so it
// comes first in every step.
class Mover final : public Behaviour<Mover> {
  public:
    std::vector<std::string>* order = nullptr;
    std::function<void()> act;
    void fixedUpdate() override {
        if (order) order->push_back("mover");
        if (act) std::exchange(act, nullptr)();
    }
};

// A sleeper is skipped until its object or one above it changes place,
// parent or layer, or it is enabled again; it then takes its usual turn,
// also when the change comes from a component earlier in the same step.
TEST_F(LifeCycle, ASleeperWakesForEveryMoveOfItsObjectOrAboveAndOnlyThen) {
    GameObject& moverObject = world.createObject("mover");
    Mover* mover = moverObject.addComponent<Mover>();
    GameObject& arena = world.createObject("arena");
    GameObject& holder = world.createObject("holder", &arena);
    GameObject& dot = world.createObject("dot", &holder);
    GameObject& sibling = world.createObject("sibling", &holder);
    GameObject& elsewhere = world.createObject("elsewhere");
    Sleeper* sleeper = dot.addComponent<Sleeper>();
    runFixedSteps(2);
    ASSERT_EQ(sleeper->steps, 1);  // asleep since its first step
    ASSERT_TRUE(sleeper->asleep());

    struct Case {
        const char* what;
        std::function<void()> change;
        int steps;  // the sleeper's steps over the next three
    };
    const Case cases[] = {
        {"nothing", [] {}, 0},
        {"its place set to where it is", [&] { dot.transform().setLocalPosition({}); }, 0},
        {"a sibling moved",
         [&] {
             sibling.transform().setLocalPosition({1, 0, 0});
         },
         0},
        {"moved",
         [&] {
             dot.transform().setLocalPosition({2, 0, 0});
         },
         1},
        {"turned",
         [&] {
             dot.transform().setLocalEulerAngles({0, 0, 30});
         },
         1},
        {"scaled", [&] { dot.transform().setLocalScale(2); }, 1},
        {"its parent moved",
         [&] {
             holder.transform().setLocalPosition({0, 3, 0});
         },
         1},
        {"the root above moved", [&] { arena.transform().setLocalScale(3); }, 1},
        {"given a layer", [&] { dot.setLayer(4); }, 1},
        {"given another parent", [&] { dot.setParent(&elsewhere); }, 1},
        {"its old parent moved",
         [&] {
             holder.transform().setLocalPosition({0, 4, 0});
         },
         0},
        {"its new parent given a parent", [&] { elsewhere.setParent(&arena); }, 1},
        {"disabled and enabled",
         [&] {
             sleeper->setEnabled(false);
             sleeper->setEnabled(true);
         },
         1},
        {"hidden and shown",
         [&] {
             dot.setActive(false);
             dot.setActive(true);
         },
         1},
        {"moved twice",
         [&] {
             dot.transform().setLocalPosition({5, 0, 0});
             dot.transform().setLocalPosition({6, 0, 0});
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = sleeper->steps;
        c.change();
        runFixedSteps(3);
        EXPECT_EQ(sleeper->steps - before, c.steps);
    }

    // A move made earlier in a step wakes the sleeper for that same step.
    std::vector<std::string> order;
    mover->order = sleeper->order = &order;
    mover->act = [&] { dot.transform().setLocalPosition({7, 0, 0}); };
    runFixedSteps(1);
    runFixedSteps(1);
    EXPECT_THAT(order, ElementsAre("mover", "sleeper", "mover"));

    // A copy of a sleeping object is awake, and sleeps on its own.
    order.clear();
    GameObject& copy = world.instantiate(dot);
    ASSERT_FALSE(copy.getComponent<Sleeper>()->asleep());
    runFixedSteps(2);
    EXPECT_THAT(order, ElementsAre("mover", "sleeper", "mover"));  // the copy's one step
    EXPECT_TRUE(sleeper->asleep());
}

// ---- scale ----

// Moves at a constant velocity in fixed steps; knows the step it started at,
// so it can tell how many fixed steps it should have seen.
class Drifter final : public Behaviour<Drifter> {
  public:
    Vec3 velocity;
    // Stays -1 until start has run, a value no step count can have.
    int64_t startedAt = -1;
    int64_t fixedUpdates = 0;
    int starts = 0, awakes = 0;

    void awake() override { ++awakes; }
    void start() override {
        ++starts;
        // Start comes before the first fixed step the component takes part in, so this is the
        // number of steps it missed. The steps it should have seen are the final count minus this:
        // one started at 50 in a run of 10000 should have seen 9950.
        startedAt = time().fixedStepCount;
    }
    void fixedUpdate() override {
        ++fixedUpdates;
        Transform& t = transform();
        // In a fixed update deltaTime is the length of the fixed step, so the distance depends on
        // the number of steps and not on the frame rate.
        t.setLocalPosition(t.localPosition() + velocity * time().deltaTime);
    }
};

// Every 100 steps destroys the five oldest drifters and clones five new ones
// from a hidden template, so the run keeps deferred destroys, clones and the
// start queue busy.
class Churn final : public Behaviour<Churn> {
  public:
    static constexpr int kPerRound = 5;
    // Stays hidden throughout, so it is neither started nor moved itself.
    GameObject* templ = nullptr;
    // Points to a list local to the test, as does the next field. Both are used in fixed steps
    // only, and those are over before the test returns.
    std::vector<Ref<GameObject>>* field = nullptr;
    std::vector<Ref<GameObject>>* destroyed = nullptr;
    // Index of the next victim in field. Entries are not removed from that list, so moving the
    // index on is enough to go from oldest to newest.
    size_t oldest = 0;

    void fixedUpdate() override {
        // True once in every 100 steps, which gives 100 rounds in 10000 steps.
        if (time().fixedStepCount % 100 != 50) return;
        for (int i = 0; i < kPerRound; ++i) {
            // A copy and not a reference into the list, because the emplace_back below may move
            // the list's elements.
            Ref<GameObject> victim = (*field)[oldest++];
            // Put off until the end of the frame, so the victim still exists while the rest of
            // this step runs.
            world().destroy(*victim);
            destroyed->push_back(victim);
            GameObject& copy = world().instantiate(*templ);
            // A copy of the hidden template starts out hidden; showing it creates its components
            // here and queues their start.
            copy.setActive(true);
            field->emplace_back(&copy);
        }
    }
};

TEST_F(LifeCycle, AThousandObjectsRunTenThousandFixedSteps) {
    constexpr int kObjects = 1000;
    constexpr int kSteps = 10000;
    std::vector<Ref<GameObject>> field, destroyed;
    field.reserve(kObjects + kSteps / 10);
    std::vector<Ref<Drifter>> originals;

    addAndLoadScene("Field", [&](World& w) {
        GameObject& templ = w.createObject("Template");
        templ.addComponent<Drifter>()->velocity = {1, 0, 0};
        templ.addComponent<Probe>(calls, "clone");
        templ.setActive(false);
        for (int i = 0; i < kObjects; ++i) {
            GameObject& o = w.createObject("Drifter" + std::to_string(i));
            o.transform().setLocalPosition({float(i), 0, 0});
            Drifter* d = o.addComponent<Drifter>();
            d->velocity = {0, 0.01f * float(i % 100), 0};
            o.addComponent<Probe>(calls, "drifter");
            field.emplace_back(&o);
            originals.emplace_back(d);
        }
        Churn* churn = w.createObject("Churn").addComponent<Churn>();
        churn->templ = &templ;
        churn->field = &field;
        churn->destroyed = &destroyed;
    });
    EXPECT_EQ(calls.count("drifter.awake"), kObjects);

    runFixedSteps(kSteps);

    const int64_t total = world.time().fixedStepCount;
    ASSERT_EQ(total, kSteps);
    // Every destroyed object is gone; every other one saw each fixed step
    // since its start, started once and was created once.
    EXPECT_EQ(destroyed.size(), size_t(kSteps / 100 * Churn::kPerRound));
    for (auto& r : destroyed)
        ASSERT_FALSE(r.alive());
    int live = 0;
    for (auto& r : field) {
        if (!r) continue;
        ++live;
        Drifter* d = r->getComponent<Drifter>();
        ASSERT_EQ(d->awakes, 1);
        ASSERT_EQ(d->starts, 1);
        ASSERT_EQ(d->fixedUpdates, total - d->startedAt) << r->name;
    }
    EXPECT_EQ(live, kObjects);
    EXPECT_EQ(world.objectCount(), size_t(kObjects + 2));  // the template and Churn
    EXPECT_EQ(calls.count("drifter.destroy") + calls.count("clone.destroy"), int(destroyed.size()));

    // The survivors among the originals moved by their velocity for every step.
    int checked = 0;
    for (auto& d : originals) {
        if (!d) continue;
        ++checked;
        const float expectedY = d->velocity.y * float(Time::kFixedDeltaTime) * kSteps;
        EXPECT_NEAR(d->transform().localPosition().y, expectedY, 1e-3f + 1e-3f * expectedY);
    }
    EXPECT_EQ(checked, kObjects - int(destroyed.size()));
}

}  // namespace
