/*
 * Runs the settings popup. open shows it, matches the sound icons to the saved state and registers
 * close with BackButton; close hides it, opens the menu and removes that entry. A changed setting
 * goes to the live state and to saved progress in the same call, so nothing waits for the page to
 * close.
 */
#include "game/frontend/settings_page.h"

#include "game/audio/audio_clip_manager.h"
#include "game/frontend/back_button.h"
#include "game/frontend/menu_page_handler.h"
#include "game/frontend/page_motion.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "game/progress/progress_store.h"
#include "game/progress/setting_utils.h"
#include "game/progress/store_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace game {

namespace {

using platform::Ease;
const EntranceStep kTitle{Entrance::GrowIn, 0, 0.4f, 0.3f, Ease::Spring};
const EntranceStep kCloseBtn{Entrance::GrowIn, 0, 0.3f, 0.5f, Ease::Spring};

}  // namespace

void settingsPage::awake() {
    mee.claim(*this);
    gameObject().setActive(false);
}

void settingsPage::open() {
    gameObject().setActive(true);
    SetToggles();
    slideInPanel(popUp.get());
    replayEntrance(title.get(), kTitle);
    replayEntrance(CloseBtn.get(), kCloseBtn);
    BackButton::pushPopup(gameObject(), this, [this] { close(); });
}

// The saved status is loaded before the flag is read. The icons are switched by scale, 1 or 0, and
// not by their active state.
void settingsPage::SetToggles() {
    SETTINGUTILS::GetSaved_SoundStatus();
    SETTINGUTILS::GetSaved_MusicStatus();
    const bool on = SETTINGUTILS::flags().sound;
    if (soundOn) soundOn->transform().setLocalScale(on ? 1.0f : 0.0f);
    if (soundOff) soundOff->transform().setLocalScale(on ? 0.0f : 1.0f);
}

void settingsPage::SoundOnOff() {
    SETTINGUTILS::flags().sound = !SETTINGUTILS::flags().sound;
    SETTINGUTILS::saveSoundKey();
    SETTINGUTILS::flags().music = !SETTINGUTILS::flags().music;
    SETTINGUTILS::saveMusicKey();
    platform::log::game("sounds={}", SETTINGUTILS::flags().sound ? "True" : "False");

    platform::GameObject* shown = (SETTINGUTILS::flags().sound ? soundOn : soundOff).get();
    platform::GameObject* hidden = (SETTINGUTILS::flags().sound ? soundOff : soundOn).get();
    auto& tweens = world().tweens();
    if (shown) tweens.stopAll(*shown);
    if (hidden) tweens.stopAll(*hidden);
    // playEntrance grows to the scale it finds, and this icon may still be at 0 from its time as
    // the hidden one, so it needs its full size first.
    if (shown) shown->transform().setLocalScale(1.0f);
    if (hidden) {
        auto s = hidden->transform().localScale();
        tweens.scaleTo(*hidden, {0, 0, s.z}, timeStamp).ease(Ease::InBack);
    }
    // The delay equals the other icon's shrink time: that one is gone at 0.15 s, and this one
    // grows from then until 0.3 s.
    playEntrance(shown, {Entrance::GrowIn, 0, timeStamp, timeStamp, Ease::Spring});
}

// type is 0 for left, 1 for right and 2 for floating, and the matching mark is the one shown. The
// session and the store get the same number.
void settingsPage::setJoyStickType(int type) {
    setShown(leftHandTickMark.get(), type == 0);
    setShown(rightHandTickMark.get(), type == 1);
    setShown(floatingHandTickMark.get(), type == 2);
    MatchSession::of(world()).joyStickType = type;
    progressStore().setInt(StoreManager::joyStickType, type);
}

void settingsPage::close() {
    // A refused close changes nothing: the page stays active and its popup entry stays pushed.
    if (BackButton::blocksClose(gameObject())) return;
    playMenuCue(MenuSounds::Button);
    gameObject().setActive(false);
    if (menuPageHandler* menu = menuPageHandler::mee.get()) menu->open();
    BackButton::popPopup(this);
}

void settingsPage::promoCodeClick() {
    platform::log::game("promoCodeClick");
}

}  // namespace game
