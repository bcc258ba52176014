#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/platform/ui/ui_fixture.h"

namespace uitest {
namespace {

using Log = std::vector<std::string>;

class EventSystemTest : public UiFixture {
  protected:
    // Two buttons side by side, 200 x 100, left at x 700..900, right at 1020..1220.
    GameObject& left = centred("left", canvasObject, {200, 100}, {-160, 0});
    GameObject& right = centred("right", canvasObject, {200, 100}, {160, 0});
    const Vec2 overLeft{800, 540}, overRight{1120, 540}, overNothing{100, 100};

    EventSystemTest() {
        record(left);
        record(right);
    }
};

TEST_F(EventSystemTest, HigherCanvasesTakePressesFirstWhateverTheirCreationOrder) {
    GameObject& top = world.createObject("topCanvas");
    top.addComponent<platform::Canvas>()->sortingOrder = 5;
    GameObject& bottom = world.createObject("bottomCanvas");
    bottom.addComponent<platform::Canvas>()->sortingOrder = -5;
    record(centred("onTop", top, {50, 50}, {-160, 0}));
    record(centred("below", bottom, {400, 400}));

    tap(overLeft);
    tap(overRight);   // only the base canvas and the bottom one cover it
    tap({960, 700});  // the bottom canvas alone
    EXPECT_EQ(events, (Log{"down:onTop", "up:onTop", "click:onTop", "down:right", "up:right",
                           "click:right", "down:below", "up:below", "click:below"}));
}

TEST_F(EventSystemTest, LaterSiblingsAndDeeperChildrenAreOnTop) {
    GameObject& panel = centred("panel", canvasObject, {800, 400});
    GameObject& inPanel = centred("inPanel", panel, {100, 100}, {300, 0});
    GameObject& cover = centred("cover", canvasObject, {100, 100}, {-300, 0});  // after panel
    record(panel);
    record(inPanel);
    record(cover);

    EXPECT_EQ(eventSystem().raycast(world, {1260, 540}), &inPanel);  // child over its parent
    EXPECT_EQ(eventSystem().raycast(world, {660, 540}), &cover);     // later sibling on top
    EXPECT_EQ(eventSystem().raycast(world, {960, 700}), &panel);
    inPanel.setActive(false);
    EXPECT_EQ(eventSystem().raycast(world, {1260, 540}), &panel);  // hidden: not there
}

// Several points in one walk, each carried down through a rotated, scaled
// parent and across canvases: each gets what it would get alone.
TEST_F(EventSystemTest, ManyPointsAtOnceGetWhatEachWouldAlone) {
    GameObject& top = world.createObject("topCanvas");
    top.addComponent<platform::Canvas>()->sortingOrder = 5;
    GameObject& onTop = centred("onTop", top, {50, 50}, {-160, 0});
    // Turned a quarter and doubled: 80 wide and 400 tall around (960, 240).
    GameObject& panel = centred("panel", canvasObject, {200, 40}, {0, -300});
    panel.transform().setLocalEulerAngles({0, 0, 90});
    panel.transform().setLocalScale(Vec3{2, 2, 1});
    // 20 wide and 40 tall around (960, 340) once turned with the panel.
    GameObject& spoke = centred("spoke", panel, {20, 10}, {50, 0});
    for (GameObject* o : {&onTop, &panel, &spoke})
        record(*o);

    const Vec2 points[] = {overLeft, overRight, overNothing, {960, 355}, {975, 340}};
    GameObject* const expected[] = {&onTop, &right, nullptr, &spoke, &panel};
    // Once as they are, and repeated into a list longer than a group of
    // points the walk takes at once, so that groups end mid-list.
    for (size_t count : {size_t(5), 7 * platform::PressMap::kPointsAtOnce / 2}) {
        std::vector<Vec2> asked(count);
        for (size_t i = 0; i < count; ++i)
            asked[i] = points[i % 5];
        std::vector<GameObject*> got(count);
        eventSystem().raycast(world, asked, got);
        for (size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i], expected[i % 5]);
        }
    }
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(eventSystem().raycast(world, points[i]), expected[i]) << i;
}

// The raycast keeps what it learnt of the trees between calls; whatever
// changed since the last call must show in the next.
TEST_F(EventSystemTest, ARaycastSeesEveryChangeSinceTheLastOne) {
    GameObject& cover = centred("cover", canvasObject, {100, 100}, {-160, 200});
    // A shade that lets presses through, over a knob that does too: a
    // subtree where nothing catches a press, until the knob starts to.
    GameObject& shade = centred("shade", canvasObject, {300, 100}, {0, 400});
    shade.getComponent<platform::Image>()->raycastTarget = false;
    GameObject& knob = centred("knob", shade, {50, 50});
    knob.getComponent<platform::Image>()->raycastTarget = false;
    const Vec2 overKnob{960, 940};
    GameObject* added = nullptr;
    struct Case {
        const char* what;
        std::function<void()> change;
        Vec2 at;
        std::function<GameObject*()> expected;
    };
    const Case cases[] = {
        {"a cover moved over left",
         [&] {
             cover.transform().setLocalPosition({-160, 0, 0});
         },
         overLeft, [&] { return &cover; }},
        {"the cover let through",
         [&] { cover.getComponent<platform::Image>()->raycastTarget = false; }, overLeft,
         [&] { return &left; }},
        {"left hidden", [&] { left.setActive(false); }, overLeft, [] { return nullptr; }},
        {"left shown and grown",
         [&] {
             left.setActive(true);
             left.getComponent<RectTransform>()->setSizeDelta({600, 100});
         },
         {550, 540},
         [&] { return &left; }},
        {"left's image switched off",
         [&] { left.getComponent<platform::Image>()->setEnabled(false); }, overLeft,
         [] { return nullptr; }},
        {"an element added over right",
         [&] {
             added = &centred("added", canvasObject, {50, 50}, {160, 0});
         },
         overRight, [&] { return added; }},
        // The local position is kept: (160, 0) from left's centre at 800.
        {"the new element under a new parent",
         [&] { added->setParent(&left); },
         {960, 540},
         [&] { return added; }},
        {"right shrunk away from the point",
         [&] {
             right.transform().setLocalScale(Vec3{0.1f, 0.1f, 1});
         },
         {1200, 540},
         [] { return nullptr; }},
        {"the knob made to catch presses under its shade",
         [&] { knob.getComponent<platform::Image>()->raycastTarget = true; }, overKnob,
         [&] { return &knob; }},
        {"the knob's image switched off again",
         [&] { knob.getComponent<platform::Image>()->setEnabled(false); }, overKnob,
         [] { return nullptr; }},
        {"the shade made to catch presses, its knob still off",
         [&] { shade.getComponent<platform::Image>()->raycastTarget = true; }, overKnob,
         [&] { return &shade; }},
    };
    // The trees are known from here; nothing under the shade catches yet.
    eventSystem().raycast(world, overLeft);
    EXPECT_EQ(eventSystem().raycastElement(world, overKnob), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(eventSystem().raycastElement(world, c.at), c.expected());
    }
}

TEST_F(EventSystemTest, PressesClimbToTheFirstHandlerAndStopAtTargetsWithout) {
    GameObject& icon = centred("icon", left, {40, 40});  // an Image without a handler
    GameObject& label = centred("label", right, {200, 100});
    label.getComponent<platform::Image>()->raycastTarget = false;  // lets presses through
    GameObject& blocker = centred("blocker", canvasObject, {60, 60}, {-240, 0});  // no handler

    tap({800, 540});   // on the icon: bubbles to left
    tap({1120, 540});  // through the label to right
    tap({720, 540});   // the blocker hides left there: nobody reacts
    tap(overNothing);
    EXPECT_EQ(events,
              (Log{"down:left", "up:left", "click:left", "down:right", "up:right", "click:right"}));
    EXPECT_EQ(eventSystem().raycastElement(world, {800, 540}), &icon);
    EXPECT_EQ(eventSystem().raycast(world, {720, 540}), nullptr);
    EXPECT_EQ(eventSystem().raycastElement(world, {720, 540}), &blocker);
    EXPECT_FALSE(eventSystem().pressing(0));
}

TEST_F(EventSystemTest, DragsAndTheReleaseGoToThePressedObject) {
    auto& es = eventSystem();
    es.pointerDown(world, 0, overLeft);
    es.pointerMove(world, 0, overRight);
    auto& leftRecorder = *left.getComponent<Recorder>();
    EXPECT_EQ(leftRecorder.last.delta, overRight - overLeft);
    EXPECT_EQ(leftRecorder.last.pressPosition, overLeft);
    EXPECT_EQ(leftRecorder.last.pressEventCamera, nullptr);
    es.pointerMove(world, 0, overRight);  // no movement, no drag
    es.pointerUp(world, 0, overRight);
    EXPECT_EQ(events, (Log{"down:left", "drag:left", "up:left"})) << "no click: released elsewhere";
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedObject) {
    auto& es = eventSystem();
    es.pointerDown(world, 0, overLeft);
    es.pointerMove(world, 0, overNothing);
    es.pointerMove(world, 0, overLeft + Vec2{5, 5});
    es.pointerUp(world, 0, overLeft + Vec2{5, 5});
    es.pointerDown(world, 0, overLeft);
    es.pointerUp(world, 0, overNothing);
    EXPECT_EQ(events, (Log{"down:left", "drag:left", "drag:left", "up:left", "click:left",
                           "down:left", "up:left"}));
}

TEST_F(EventSystemTest, PointersArePressedIndependently) {
    auto& es = eventSystem();
    es.pointerDown(world, 1, overLeft);
    es.pointerDown(world, 2, overRight);
    es.pointerMove(world, 2, overRight + Vec2{1, 0});
    es.pointerUp(world, 1, overLeft);
    es.pointerUp(world, 2, overRight);
    EXPECT_EQ(events, (Log{"down:left", "down:right", "drag:right", "up:left", "click:left",
                           "up:right", "click:right"}));
}

TEST_F(EventSystemTest, AHandlerDestroyedOrHiddenMidPressGetsNoMoreEvents) {
    auto& es = eventSystem();
    es.pointerDown(world, 0, overLeft);
    left.setActive(false);
    es.pointerMove(world, 0, overRight);
    left.setActive(true);  // shown again: that press is over all the same
    es.pointerUp(world, 0, overLeft);

    es.pointerDown(world, 0, overRight);
    world.destroy(right);  // still there until the end of the frame
    es.pointerMove(world, 0, overLeft);
    es.pointerUp(world, 0, overRight);
    EXPECT_EQ(events, (Log{"down:left", "down:right"}));

    world.runFrame(0);
    es.pointerDown(world, 0, overRight);  // where the destroyed one stood
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(EventSystemTest, APressWhoseReleaseWasLostIsReleasedByTheNextOne) {
    auto& es = eventSystem();
    es.pointerDown(world, 0, overLeft);
    es.pointerDown(world, 0, overRight);
    es.pointerUp(world, 0, overRight);
    EXPECT_EQ(events, (Log{"down:left", "up:left", "down:right", "up:right", "click:right"}));
}

TEST_F(EventSystemTest, ASceneLoadEndsEveryPress) {
    world.addScene("Next", [](platform::World&) {});
    eventSystem().pointerDown(world, 0, overLeft);
    world.loadScene("Next");
    world.applyPendingSceneLoad();
    EXPECT_FALSE(eventSystem().pressing(0));
}

// The event system asks in groups; the press map's own limit holds for a
// caller that does not.
using PressMapDeathTest = EventSystemTest;
TEST_F(PressMapDeathTest, MorePointsThanOneRaycastTakes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            constexpr size_t n = platform::PressMap::kPointsAtOnce + 1;
            std::vector<Vec2> points(n, overLeft);
            std::vector<GameObject*> done(n, nullptr);
            std::vector<GameObject*> hits(n, nullptr);
            platform::PressMap map;
            map.raycast(world, *canvasObject.getComponent<platform::Canvas>(), points, done, hits);
        },
        "a raycast takes at most kPointsAtOnce points: ask in groups");
}

}  // namespace
}  // namespace uitest
