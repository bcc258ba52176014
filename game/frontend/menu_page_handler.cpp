/*
 * Runs the main menu page, from its entrance animation to the start of a match. awake records
 * where each element rests and hides the page; open shows it and sends the elements through enter,
 * which compares them with those records. start moves saved choices into the MatchSession, and
 * play either loads the match scene or opens the video offer. Saved values come from
 * progressStore, while MatchSession carries values between the menu and the match.
 */
#include "game/frontend/menu_page_handler.h"

#include <charconv>

#include "game/audio/audio_clip_manager.h"
#include "game/frontend/page_motion.h"
#include "game/frontend/scene_names.h"
#include "game/frontend/settings_page.h"
#include "game/frontend/upgrade_page.h"
#include "game/frontend/watch_video_pop2.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "game/progress/progress_keys.h"
#include "game/progress/progress_store.h"
#include "game/progress/setting_utils.h"
#include "game/progress/store_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"

namespace game {

namespace {

using platform::Ease;
const EntranceStep kTitle{Entrance::SlideFromY, 1000, 0.7f, 0, Ease::Linear};
const EntranceStep kPlayOnline{Entrance::GrowIn, 0, 0.5f, 0.6f, Ease::OutBack};
const EntranceStep kPlayAI{Entrance::GrowIn, 0, 0.5f, 0.8f, Ease::OutBack};
const EntranceStep kChangeFidget{Entrance::SlideFromX, 1000, 0.4f, 0.7f, Ease::Linear};
const EntranceStep kSettings{Entrance::SlideFromX, 1000, 0.4f, 0.8f, Ease::Linear};
const EntranceStep kRate{Entrance::SlideFromX, -1000, 0.4f, 0.7f, Ease::Linear};
const EntranceStep kShare{Entrance::SlideFromX, -1000, 0.4f, 0.8f, Ease::Linear};
const EntranceStep kDetails{Entrance::GrowIn, 0, 0.4f, 0.7f, Ease::OutBack};

// Room for the longer score line and any int.
constexpr size_t kScoreLabelRoom = 40;

// `prefix` and `value` into the label's own buffer, which awake made room in.
void writeLabel(std::string& label, const char* prefix, int value) {
    // The longest 32-bit int, "-2147483648", has 11 characters, so it fits. to_chars writes no
    // terminating zero, which is why the digits are appended as a range. With the 25-character
    // best-score prefix the label reaches 36, inside the 40 reserved.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    label.assign(prefix);
    label.append(digits, end);
}

}  // namespace

void menuPageHandler::awake() {
    mee.claim(*this);
    // The scores are written as the page starts, after the scene is built.
    for (platform::Text* label : {finalScore.get(), bestScore.get()})
        if (label) label->text.reserve(kScoreLabelRoom);
    SetToggles();
    if (title) titlePos = title->transform().localPosition();
    // The resting places, before any entrance has moved an element.
    for (platform::GameObject* e :
         {title.get(), playOnlineBtn.get(), playAIBtn.get(), changeFidget.get(), settings.get(),
          rate.get(), share.get(), details.get()})
        if (e) restOf(e);
    gameObject().setActive(false);
}

void menuPageHandler::SetToggles() {
    SETTINGUTILS::GetSaved_SoundStatus();
    SETTINGUTILS::GetSaved_MusicStatus();
}

void menuPageHandler::start() {
    playMenuCue(MenuSounds::BG);
    // The volume is a fraction of full scale here; "100" meant full volume.
    if (AudioClipManager* audio = AudioClipManager::Instance())
        if (audio->musicPlayer) audio->musicPlayer->setVolume(1);

    auto& store = progressStore();
    if (nameEntryObj) nameEntryObj->setText(store.getString(progress_keys::kMyName, ""));
    MatchSession::of(world()).levelNumber = store.getInt(progress_keys::kPlayedCount, 0);
    if (finalScore)
        writeLabel(finalScore->text, "Your final size was: ", MatchSession::of(world()).myPlayerMass);
    // With no best score saved, the last size stands in: a mass of 42 shows 42 on both lines.
    if (bestScore)
        writeLabel(bestScore->text, "Your best size ever was: ",
                   store.getInt(StoreManager::Best_Score, MatchSession::of(world()).myPlayerMass));
    // Cleared only after both score lines have read it; earlier, the final size would show as 0.
    MatchSession::of(world()).myPlayerMass = 0;
    MatchSession::of(world()).selectedFidgetIndex = store.getInt(StoreManager::SelectedSpinner, 0);
    MatchSession::of(world()).joyStickType = store.getInt(StoreManager::joyStickType, 2);
    MatchSession::of(world()).startWithBigSize = false;
}

void menuPageHandler::open() {
    // Read before setActive, which would otherwise make a page that was hidden look as if it had
    // been showing already.
    const bool pageWasShown = gameObject().activeInHierarchy();
    gameObject().setActive(true);
    enter(title.get(), kTitle, pageWasShown);
    enter(playOnlineBtn.get(), kPlayOnline, pageWasShown);
    enter(playAIBtn.get(), kPlayAI, pageWasShown);
    enter(changeFidget.get(), kChangeFidget, pageWasShown);
    enter(settings.get(), kSettings, pageWasShown);
    const bool rated = progressStore().getString(progress_keys::kRated, "") == "true";
    if (rated) {
        setShown(rate.get(), false);
    } else {
        // Also read before the change: a rate button that was hidden plays its entrance even when
        // the page itself was showing.
        const bool rateWasShown = rate && rate->activeSelf();
        setShown(rate.get(), true);
        enter(rate.get(), kRate, pageWasShown && rateWasShown);
    }
    enter(share.get(), kShare, pageWasShown);
    enter(details.get(), kDetails, pageWasShown);
}

// Finds the element's record by address, or makes one from where it stands now. A first call
// during an entrance would therefore record a place in mid-motion, so awake registers the elements
// beforehand. The returned reference is good only until another element is added, since the vector
// may then move its entries.
menuPageHandler::RestPlace& menuPageHandler::restOf(const platform::GameObject* element) {
    for (auto& [obj, rest] : restPlaces_)
        if (obj == element) return rest;
    const platform::Transform& t = element->transform();
    restPlaces_.push_back({element, {t.localPosition(), t.localScale()}});
    return restPlaces_.back().second;
}

void menuPageHandler::enter(platform::GameObject* element, const EntranceStep& step,
                            bool pageWasShown) {
    if (!element) return;
    const RestPlace& rest = restOf(element);
    platform::Transform& t = element->transform();
    // Matching position and scale is not enough: an OutBack tween overshoots, so it can pass
    // through the resting scale while still running.
    const bool atRest = t.localPosition() == rest.localPosition &&
                        t.localScale() == rest.localScale && !world().tweens().isTweening(*element);
    if (pageWasShown && atRest) return;
    // Old tweens stop first, or they could go on moving the element after it is put back. The
    // entrance then starts from the resting place and not from wherever the last one was
    // interrupted.
    world().tweens().stopAll(*element);
    t.setLocalPosition(rest.localPosition);
    t.setLocalScale(rest.localScale);
    playEntrance(element, step);
}

// Does not stop running entrances; the next open puts the elements back in place through enter.
void menuPageHandler::close() {
    gameObject().setActive(false);
}

void menuPageHandler::play(bool onlineMode) {
    playMenuCue(MenuSounds::Button);
    playerName = nameEntryObj ? nameEntryObj->text : std::string();
    // Counts characters and not bytes: "Zoë" is 4 bytes but 3 characters and passes. A shorter
    // name stays in playerName but is not saved, and the press ends here.
    if (platform::utf8Length(playerName) < kMinNameLength) return;
    auto& store = progressStore();
    store.setString(progress_keys::kMyName, playerName);
    MatchSession::of(world()).isForceOfflineMode = onlineMode;
    // At a count of 3 this press leads to the offer and not to a match. The count goes back to 0,
    // so the next press loads the scene unless the count has reached 3 again. The name and mode
    // are already stored by then.
    if (store.getInt(progress_keys::kPlayedCountForVideo, 0) == 3) {
        if (watchVideoPop2* offer = watchVideoPop2::mee.get()) offer->open();
        store.setInt(progress_keys::kPlayedCountForVideo, 0);
        return;
    }
    world().loadScene(kInGameScene);
}

void menuPageHandler::playOnline() {
    play(true);
}

void menuPageHandler::playAgainstAI() {
    play(false);
}

void menuPageHandler::changeFidgetClick() {
    platform::log::game("chagneFidget Click");
    playMenuCue(MenuSounds::Button);
    // The menu stays active under the shop, whereas settingsClick hides it.
    if (upgradePage* shop = upgradePage::mee.get()) shop->open();
}

void menuPageHandler::settingsClick() {
    platform::log::game("settings Click");
    playMenuCue(MenuSounds::Button);
    if (settingsPage* page = settingsPage::mee.get()) page->open();
    // Once hidden, the page counts as not shown, so its next open replays the entrances even for
    // elements already at rest.
    close();
}

void menuPageHandler::rateClick() {
    playMenuCue(MenuSounds::Button);
}

void menuPageHandler::shareClick() {
    platform::log::game("share Click");
    playMenuCue(MenuSounds::Button);
}

}  // namespace game
