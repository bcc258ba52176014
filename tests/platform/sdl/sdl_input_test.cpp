// The window backend's input path end to end: events queued in SDL as a
// device would send them, read by pollEvents at the start of a frame and
// handed to the event system, the input service and the application.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/sdl/synthetic_events.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "tests/platform/sdl/sdl_fixture.h"

namespace {

using namespace platform;
namespace syn = platform::synthetic;

// Records what the game would see of the back event in each frame.
class BackWatcher final : public Behaviour<BackWatcher> {
  public:
    std::vector<bool>* seen = nullptr;
    void update() override { seen->push_back(inputOf(world()).backPressed()); }
};

class SdlInputTest : public spintest::SdlBackendFixture {
  protected:
    // A button of 200 x 100 screen pixels centred on a screen point (pixels
    // from the lower-left); canvas units are 1.5 pixels' worth here.
    Button& addButton(GameObject& canvas, Vec2 screenCentre, int& clicks) {
        GameObject& o = addElement(canvas, (screenCentre - Vec2(640, 360)) * 1.5f, {300, 150});
        o.addComponent<Image>();
        auto* b = o.addComponent<Button>();
        b->addListener([&clicks] { ++clicks; });
        return *b;
    }
};

TEST_F(SdlInputTest, MouseAndTouchReachButtonsOnceEachWithALowerLeftOrigin) {
    GameObject& canvas = addCanvas();
    int centreClicks = 0, cornerClicks = 0;
    Button& centre = addButton(canvas, {640, 360}, centreClicks);
    addButton(canvas, {150, 100}, cornerClicks);

    syn::mouseButton(true, 640, 360);
    frame();
    EXPECT_TRUE(centre.pressed());
    syn::mouseMotion(650, 365);
    syn::mouseButton(false, 650, 365);
    frame();
    EXPECT_FALSE(centre.pressed());
    EXPECT_EQ(centreClicks, 1);

    // Window y grows downwards: 620 points from the top is 100 pixels from
    // the bottom, where the second button is.
    syn::mouseButton(true, 150, 620);
    syn::mouseButton(false, 150, 620);
    frame();
    EXPECT_EQ(cornerClicks, 1);
    EXPECT_EQ(centreClicks, 1);

    // A tap, with the mouse events SDL may make of it on some systems: one
    // click, not two.
    syn::finger(syn::Finger::Down, 7, 0.5f, 0.5f);
    syn::mouseButton(true, 640, 360, true);
    syn::mouseButton(false, 640, 360, true);
    syn::finger(syn::Finger::Up, 7, 0.5f, 0.5f);
    frame();
    EXPECT_EQ(centreClicks, 2);
    EXPECT_FALSE(centre.pressed()) << "a press made of the tap is still held";

    // Two fingers at once are two pointers: lifting one leaves the other's
    // press in place.
    syn::finger(syn::Finger::Down, 1, 150 / 1280.0f, 620 / 720.0f);
    syn::finger(syn::Finger::Down, 2, 0.5f, 0.5f);
    syn::finger(syn::Finger::Up, 1, 150 / 1280.0f, 620 / 720.0f);
    frame();
    EXPECT_EQ(cornerClicks, 2);
    EXPECT_TRUE(centre.pressed());
    syn::finger(syn::Finger::Up, 2, 0.5f, 0.5f);
    frame();
    EXPECT_EQ(centreClicks, 3);

    // Moving the mouse with no button held presses nothing.
    syn::mouseMotion(640, 360);
    frame();
    EXPECT_FALSE(centre.pressed());
}

TEST_F(SdlInputTest, BackKeysLastOneFrameAndQuitAndFocusReachTheGame) {
    std::vector<bool> seen;
    world.createObject("watcher").addComponent<BackWatcher>()->seen = &seen;
    syn::key(syn::Key::Escape);
    frame();
    frame();
    syn::key(syn::Key::PhoneBack);
    frame();
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));

    syn::windowFocus(false);
    frame();
    EXPECT_FALSE(applicationOf(world).hasFocus);
    syn::windowFocus(true);
    frame();
    EXPECT_TRUE(applicationOf(world).hasFocus);

    EXPECT_FALSE(world.quitRequested());
    syn::quit();
    frame();
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(SdlInputTest, TypingGoesToTheFocusedFieldWhileTextInputIsOn) {
    GameObject& canvas = addCanvas();
    GameObject& box = addElement(canvas, {0, 0}, {600, 120});
    box.addComponent<Image>();
    auto* field = box.addComponent<InputField>();
    GameObject& label = addElement(box, {0, 0}, {600, 120});
    field->textComponent = label.addComponent<Text>();
    std::string ended;
    field->onEndEdit = [&](const std::string& t) { ended = t; };

    frame();
    EXPECT_FALSE(syn::textInputActive()) << "the keyboard is up with no field focused";
    syn::mouseButton(true, 640, 360);
    syn::mouseButton(false, 640, 360);
    frame();
    ASSERT_TRUE(field->focused());
    EXPECT_TRUE(syn::textInputActive());

    syn::text("Zo\xC3\xA9");
    syn::text("x");
    syn::key(syn::Key::Backspace);
    frame();
    EXPECT_EQ(field->text, "Zo\xC3\xA9");
    syn::key(syn::Key::Enter);
    frame();
    EXPECT_EQ(ended, "Zo\xC3\xA9");
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(syn::textInputActive()) << "the keyboard stays up after the edit ended";
}

}  // namespace
