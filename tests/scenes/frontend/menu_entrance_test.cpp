// The main menu's entrance when openings overlap: every element ends where
// the layout puts it, and a play button that shows takes its tap.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/frontend/menu_page_handler.h"
#include "game/frontend/upgrade_page.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "tests/scenes/frontend/menu_fixture.h"

namespace {

using game::menuPageHandler;
using platform::GameObject;
using platform::Vec3;

// The tests load the menu, disturb its entrance animation at chosen moments and check where the
// elements end or whether a button reacts. A snapshot of the settled page serves as the reference,
// so no layout numbers are repeated here. Taps go through the event system as pointer events at a
// screen position, unlike the base fixture's press, which calls the button directly.
class MenuEntrance : public spintest::MenuFixture {
  protected:
    // The pointer is good only while the loaded menu scene lives, so a snapshot must not outlast
    // the next load.
    struct Rest {
        GameObject* element;
        Vec3 position, scale;
    };
    // Where every element of the entrance stands once the page is settled.
    std::vector<Rest> restingPlaces() {
        std::vector<Rest> out;
        menuPageHandler& m = *menuPageHandler::mee;
        for (GameObject* e :
             {m.title.get(), m.playOnlineBtn.get(), m.playAIBtn.get(), m.changeFidget.get(),
              m.settings.get(), m.rate.get(), m.share.get(), m.details.get()})
            out.push_back({e, e->transform().localPosition(), e->transform().localScale()});
        return out;
    }
    // The finger goes down and up at the place the button had at the start, even if the button
    // moves during the two frames between.
    void tap(GameObject& button) {
        const Vec3 c = button.transform().position();
        auto& events = platform::eventSystemOf(world);
        events.pointerDown(world, 1, {c.x, c.y});
        runFrames(2);
        events.pointerUp(world, 1, {c.x, c.y});
    }
};

TEST_F(MenuEntrance, EveryElementEndsAtItsPlaceHoweverOpeningsOverlap) {
    struct Case {
        const char* what;
        std::function<void(platform::World&)> openings;
    };
    // The moments fall at different stages of the entrance; in the last case the shop closes 0.65
    // s after the menu's opening.
    const Case cases[] = {
        {"a second opening during the first one's delays",
         [](platform::World& w) {
             menuPageHandler::mee->open();
             platform::runSeconds(w, 0.3);
             menuPageHandler::mee->open();
         }},
        {"a second opening while the buttons slide",
         [](platform::World& w) {
             menuPageHandler::mee->open();
             platform::runSeconds(w, 0.85);
             menuPageHandler::mee->open();
         }},
        {"the shop opened over a fresh menu and closed quickly",
         [](platform::World& w) {
             menuPageHandler::mee->open();
             platform::runSeconds(w, 0.1);
             game::upgradePage::mee->open();
             platform::runSeconds(w, 0.55);
             game::upgradePage::mee->close();
         }},
    };
    // Every case loads the menu afresh, so its snapshot comes from an undisturbed entrance and not
    // from what the case before left behind.
    for (const Case& c : cases) {
        store().setString("HelpFirstTime", "true");
        load("Menu");
        runSeconds(3);
        const std::vector<Rest> rest = restingPlaces();
        c.openings(world);
        runSeconds(3);
        for (const Rest& r : rest) {
            // The comparison is exact: an opening that took a half-slid position for its target
            // would end slightly off and fail here.
            EXPECT_EQ(r.element->transform().localPosition(), r.position)
                << c.what << ": " << r.element->name;
            EXPECT_EQ(r.element->transform().localScale(), r.scale)
                << c.what << ": " << r.element->name;
        }
    }
}

TEST_F(MenuEntrance, APlayButtonInViewTakesItsTapWhenAPopupClosesOverTheMenu) {
    store().setString("HelpFirstTime", "true");
    load("Menu");
    runSeconds(3);
    // The play buttons start nothing with a name that is too short, so the tap needs a valid one.
    menuPageHandler::mee->nameEntryObj->setText("Ana");
    game::upgradePage::mee->open();
    runSeconds(1);
    game::upgradePage::mee->close();
    // Only one frame passes between the closing and the tap, so a button kept locked for a
    // replayed entrance would miss it.
    runFrames(1);
    tap(*menuPageHandler::mee->playAIBtn);
    runFrames(1);
    EXPECT_EQ(world.sceneName(), "InGame");
}

// Guards the other side: skipping the entrance altogether would satisfy the tests above. The load
// has run just one frame, so the play button still has scale 0 and the other element waits far to
// the right.
TEST_F(MenuEntrance, AFreshOpeningStillPlaysTheWholeEntrance) {
    store().setString("HelpFirstTime", "true");
    load("Menu");
    menuPageHandler& menu = *menuPageHandler::mee;
    EXPECT_EQ(menu.playOnlineBtn->transform().localScale().x, 0.0f);
    EXPECT_GT(menu.changeFidget->transform().localPosition().x, 900.0f);
    runSeconds(2);
    EXPECT_EQ(menu.playOnlineBtn->transform().localScale().x, 1.0f);
}

}  // namespace
