/*
 * Drives a button through simulated pointer events and direct clicks, and checks its look, its
 * pressed state and who hears a click. The fixture places it in the middle of the canvas, so a tap
 * at 960, 540 hits it. One listener counts the clicks for every test.
 */
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.h"

namespace uitest {
namespace {

class ButtonTest : public UiFixture {
  protected:
    GameObject& object = centred("button", canvasObject, {200, 100});
    platform::Button& button = *object.addComponent<platform::Button>();
    platform::Image& image = *object.getComponent<platform::Image>();
    int clicks = 0;
    ButtonTest() {
        image.tint = platform::Color::rgb(40, 200, 90);
        button.addListener([this] { ++clicks; });
    }
};

TEST_F(ButtonTest, UsableAndUnusableLooks) {
    struct Case {
        bool usable;
        bool interactable;
        float alpha;
    };
    // The unusable look comes twice to show that a round as usable leaves nothing behind.
    const Case cases[] = {
        {false, false, 122.0f / 255}, {true, true, 1.0f}, {false, false, 122.0f / 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usable ? "usable" : "unusable");
        button.setUsable(c.usable);
        EXPECT_EQ(button.interactable(), c.interactable);
        EXPECT_FLOAT_EQ(image.tint.a, c.alpha);
        // Only the alpha changes: the button keeps its colour.
        EXPECT_FLOAT_EQ(image.tint.g, 200.0f / 255);
        tap({960, 540});
    }
    EXPECT_EQ(clicks, 1) << "only the usable round clicked";
}

TEST_F(ButtonTest, PressedWhileHeldDownAndInteractable) {
    auto& es = eventSystem();
    es.pointerDown(world, 0, {960, 540});
    EXPECT_TRUE(button.pressed());
    // Hides the pressed state without ending the press: once interactable again, the release still
    // counts as a click.
    button.setInteractable(false);
    EXPECT_FALSE(button.pressed());
    button.setInteractable(true);
    es.pointerUp(world, 0, {960, 540});
    EXPECT_FALSE(button.pressed());
    EXPECT_EQ(clicks, 1);

    es.pointerDown(world, 0, {960, 540});
    object.setActive(false);
    object.setActive(true);
    EXPECT_FALSE(button.pressed()) << "a button hidden mid-press is released";
}

TEST_F(ButtonTest, AnUnusableButtonStillCatchesThePress) {
    // This panel also covers the tap point and records what reaches it, so a press that fell
    // through the button would show in "events".
    record(centred("behind", canvasObject, {400, 400}));
    // Moved to the end of the canvas's children, the button draws over the
    // panel behind it, as a dimmed arrow over its page.
    object.setParent(nullptr);
    object.setParent(&canvasObject);
    button.setUsable(false);
    tap({960, 540});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, ListenersAddedDuringAClickRunFromTheNextOne) {
    int later = 0;
    // Every click adds one more inner listener. The first click adds one, and the second runs it
    // and adds another, so "later" is 1.
    button.addListener([&] { button.addListener([&] { ++later; }); });
    button.click();
    EXPECT_EQ(later, 0);
    button.click();
    EXPECT_EQ(later, 1);
    button.removeAllListeners();
    button.click();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace uitest
