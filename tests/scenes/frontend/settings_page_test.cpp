// The settings page: the sound button flips music and effects together, the
// icons swap with their small animation, and a layout choice is shown,
// shared and stored.
#include <gtest/gtest.h>

#include "game/frontend/settings_page.h"
#include "game/match/match_session.h"
#include "tests/scenes/frontend/menu_fixture.h"

namespace {

using game::settingsPage;

// The tests drive the settings page of a loaded menu scene and check each change in two places: on
// the page and in what the game keeps, meaning the audio players, the match session or the store.
// SetUp opens the page with the main menu's settings button, so every test starts with it on top
// of the popup stack. The page pointer belongs to the loaded scene, so loading another scene would
// leave it stale.
class SettingsPageTest : public spintest::MenuFixture {
  protected:
    void SetUp() override {
        // This must be stored before the load: the menu scene reads it to choose between the
        // introduction and the main menu, and the settings button is on the latter.
        store().setString("HelpFirstTime", "true");
        load("Menu");
        press(game::menuPageHandler::mee->settings.get());
        page = settingsPage::mee.get();
        ASSERT_TRUE(page && page->gameObject().activeSelf());
        runSeconds(1);
    }
    static float scaleX(const platform::Ref<platform::GameObject>& obj) {
        return obj->transform().localScale().x;
    }
    settingsPage* page = nullptr;
};

TEST_F(SettingsPageTest, SoundButtonFlipsBothFlagsMutesThePlayersAndSwapsTheIcons) {
    auto* audio = game::AudioClipManager::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(scaleX(page->soundOn), 1.0f);
    EXPECT_EQ(scaleX(page->soundOff), 0.0f);
    EXPECT_FALSE(audio->musicPlayer->mute());

    page->SoundOnOff();
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store().getInt("skey", -1), 0);
    EXPECT_EQ(store().getInt("mkey", -1), 0);
    EXPECT_TRUE(audio->musicPlayer->mute());
    EXPECT_TRUE(audio->loopPlayer->mute());
    EXPECT_TRUE(audio->effectsPlayer->mute());
    // The on icon shrinks away in 0.15 s; the off icon grows in from 0.15 s to 0.3 s.
    runSeconds(0.16);
    // At 0.16 s the on icon is just past its 0.15 s, while the off icon has had only 0.01 s of its
    // own. The next 0.2 s end at 0.36 s, past the 0.3 s where both are done.
    EXPECT_NEAR(scaleX(page->soundOn), 0.0f, 1e-3f);
    EXPECT_LT(scaleX(page->soundOff), 0.5f);
    runSeconds(0.2);
    EXPECT_NEAR(scaleX(page->soundOff), 1.0f, 1e-3f);

    page->SoundOnOff();
    EXPECT_EQ(store().getInt("skey", -1), 1);
    EXPECT_EQ(store().getInt("mkey", -1), 1);
    EXPECT_FALSE(audio->musicPlayer->mute());
    EXPECT_FALSE(audio->effectsPlayer->mute());
}

TEST_F(SettingsPageTest, JoystickChoiceShowsOneTickAndIsSharedAndStored) {
    // Layouts clicked in turn: left, right, floating, and left again.
    auto click = [this](int type) {
        switch (type) {
            case 0:
                page->leftHandToggleClick();
                break;
            case 1:
                page->rightHandToggleClick();
                break;
            default:
                page->floatHandToggleClick();
                break;
        }
    };
    // The closing 0 checks that a layout can be chosen again after its tick was taken away.
    for (int type : {0, 1, 2, 0}) {
        click(type);
        EXPECT_EQ(page->leftHandTickMark->activeSelf(), type == 0);
        EXPECT_EQ(page->rightHandTickMark->activeSelf(), type == 1);
        EXPECT_EQ(page->floatingHandTickMark->activeSelf(), type == 2);
        EXPECT_EQ(game::MatchSession::of(world).joyStickType, type);
        EXPECT_EQ(store().getInt("joystickType", -1), type);
    }
}

TEST_F(SettingsPageTest, ClosingReturnsToTheMainMenuUnlessAnotherPopupIsOnTop) {
    platform::GameObject& other = world.createObject("OtherPopup");
    game::BackButton::Instance()->Add(other);
    page->close();
    EXPECT_TRUE(page->gameObject().activeSelf()) << "another popup is on top";
    // Takes the other popup off, which leaves the settings page on top again.
    game::BackButton::Instance()->Remove();

    // Counted after the refused close, so the difference below belongs to the second close alone.
    const int clicks = effectPlays();
    page->close();
    EXPECT_FALSE(page->gameObject().activeSelf());
    EXPECT_TRUE(game::menuPageHandler::mee->gameObject().activeSelf());
    EXPECT_EQ(effectPlays(), clicks + 1) << "the close button's click";
    EXPECT_TRUE(game::BackButton::Instance()->CurrentlyOpenedPopups.empty());
}

}  // namespace
