/*
 * Runs a timed card as a rewarded video. show stores the callback and starts the countdown, update
 * runs it down, and the card ends either there, with the callback called, or in closeEarly, with
 * it dropped. Both endings go through hideCard, which also takes the card off the popup stack.
 */
#include "game/rewards/video_card_player.h"

#include <cmath>
#include <string>

#include "game/frontend/back_button.h"
#include "platform/core/clone_map.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/graphic.h"

namespace game {

namespace {
constexpr float kSpinDegreesPerSecond = -240;
}

void VideoCardPlayer::awake() {
    if (card) card->setActive(false);
}

void VideoCardPlayer::show(std::function<void()> onEarned) {
    // A request made while a video plays is ignored, and its callback is never called.
    if (!isReady() || !card) return;
    playing_ = true;
    remaining_ = videoLength;
    onEarned_ = std::move(onEarned);
    // No countdown value is -1, so the first refresh always writes the text.
    shownSeconds_ = -1;
    card->setActive(true);
    refreshCountdown();
    BackButton::pushPopup(*card, this, [this] { closeEarly(); });
}

void VideoCardPlayer::closeEarly() {
    if (!playing_) return;
    platform::log::game("rewarded video closed before its end");
    onEarned_ = nullptr;
    hideCard();
}

void VideoCardPlayer::hideCard() {
    playing_ = false;
    if (card) card->setActive(false);
    BackButton::popPopup(this);
}

void VideoCardPlayer::update() {
    if (!playing_) return;
    const float dt = time().unscaledDeltaTime;
    remaining_ -= dt;
    if (spinnerArt) {
        auto e = spinnerArt->transform().localEulerAngles();
        e.z += kSpinDegreesPerSecond * dt;
        spinnerArt->transform().setLocalEulerAngles(e);
    }
    if (remaining_ > 0) {
        refreshCountdown();
        return;
    }
    // The reward may load another scene; take the card down first.
    auto earned = std::move(onEarned_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    onEarned_ = nullptr;
    hideCard();
    if (earned) earned();
}

void VideoCardPlayer::refreshCountdown() {
    const float shown = remaining_ > 0 ? remaining_ : 0;
    // Rounded up, so 5.2 seconds left shows 6, and the text does not reach 0 while time remains.
    const int seconds = int(std::ceil(shown));
    if (countdownTxt && seconds != shownSeconds_) {
        countdownTxt->text = "Reward in " + std::to_string(seconds) + " s";
        shownSeconds_ = seconds;
    }
    // With 1.5 of 6 seconds left the bar is 0.75 full. A length of zero shows a full bar instead
    // of dividing by zero.
    if (progressFill) progressFill->fillAmount = videoLength > 0 ? 1 - shown / videoLength : 1;
}

void VideoCardPlayer::remapRefs(const platform::CloneMap& map) {
    map.remap(card);
    map.remap(countdownTxt);
    map.remap(progressFill);
    map.remap(spinnerArt);
}

}  // namespace game
