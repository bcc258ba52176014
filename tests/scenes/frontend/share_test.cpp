// SHARE hands the game's store page on: to the system's share sheet where
// there is one, else to the clipboard with a toast that says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frontend/result_page.h"
#include "game/frontend/toast.h"
#include "game/rewards/share_link.h"
#include "platform/system/application.h"
#include "platform/ui/graphic.h"
#include "tests/scenes/frontend/menu_fixture.h"

namespace {

using game::menuPageHandler;

// Each test presses a share button with the platform's outlets replaced or left alone, then looks
// at what came out: the share sheet's arguments, the clipboard text and the toast. The menu test
// runs one world through a table of platform abilities, so it sets both outlets anew for each
// case. The result page test uses the application as the fixture gives it and expects the
// clipboard path.
class ShareTest : public spintest::MenuFixture {
  protected:
    // Needs a loaded scene that holds a Toast, since the search result is dereferenced directly.
    game::Toast& toast() { return *world.findObjectOfType<game::Toast>(); }
};

TEST_F(ShareTest, TheMenusShareButtonCopiesTheStoreLinkOrUsesTheShareSheet) {
    struct Case {
        const char* what;
        bool sheet;           // the platform offers a share sheet
        bool clipboardTakes;  // the system clipboard accepts the text
        bool copied, toast;
    };
    // The toast follows a successful copy only. A refused clipboard gives neither text nor toast,
    // and a share sheet leaves the clipboard alone even though it would accept the text.
    const Case cases[] = {
        {"clipboard", false, true, true, true},
        {"clipboard refuses: nothing claims success", false, false, false, false},
        {"share sheet", true, true, false, false},
    };
    for (const Case& c : cases) {
        store().setString("HelpFirstTime", "true");
        load("Menu");
        runSeconds(2);
        auto& app = platform::applicationOf(world);
        std::vector<std::string> sheet;
        // The application outlives a case, so a sheet set earlier would stay in place. Both
        // handlers also capture this iteration's locals by reference and must be replaced before
        // they are used in the next one.
        app.shareSheet = nullptr;
        if (c.sheet)
            app.shareSheet = [&](const std::string& title, const std::string& url) {
                sheet.push_back(title + " " + url);
                return true;
            };
        std::string copied;
        app.clipboardWriter = [&](const std::string& text) {
            // A refusal leaves the text empty, which is what the comparison below expects.
            if (c.clipboardTakes) copied = text;
            return c.clipboardTakes;
        };
        const int cues = effectPlays();

        press(menuPageHandler::mee->share.get());
        EXPECT_EQ(effectPlays(), cues + 1) << c.what << ": the click cue still plays";
        const std::string link = game::gameLink();
        EXPECT_NE(link.find("/store/apps/details?id="), std::string::npos) << link;
        EXPECT_EQ(copied, c.copied ? link : "") << c.what;
        EXPECT_EQ(sheet, c.sheet ? std::vector<std::string>{"Spin Arena " + link}
                                 : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(toast().showing(), c.toast) << c.what;
        if (c.toast) {
            EXPECT_EQ(toast().label->text, "Game link copied");
        }
        // The extra 0.1 s steps past the end of the toast's time, so the check does not sit on the
        // boundary.
        runSeconds(game::Toast::kShownSeconds + 0.1);
        EXPECT_FALSE(toast().showing()) << c.what << ": the toast goes by itself";
    }
}

TEST_F(ShareTest, TheResultPagesShareButtonDoesTheSame) {
    load("InGame");
    runSeconds(1);
    // Giving up from the pause popup is the short way to the result page, with no need to die
    // first.
    game::GameManager::mee->pauseClick();
    game::GameManager::mee->pauseYesClick();
    runSeconds(1);
    press(game::ResultPage::mee->shareBtn.get());
    EXPECT_EQ(platform::applicationOf(world).clipboardText(), game::gameLink());
    EXPECT_TRUE(toast().showing());
}

}  // namespace
