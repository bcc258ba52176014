/*
 * Fills in and animates the page that ends a match, and answers its buttons. The page hides itself
 * in awake and stays hidden until Open switches it on, copies the match's figures into the labels
 * and starts the entrances. The size comes from the session and the other figures from the
 * GameManager, which may be absent. The watch button depends on the scene's MatchTape, looked up
 * on opening and again on the click.
 */
#include "game/frontend/result_page.h"

#include <string>

#include "game/audio/audio_clip_manager.h"
#include "game/frontend/scene_names.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "game/progress/progress_keys.h"
#include "game/progress/progress_store.h"
#include "game/replay/match_tape.h"
#include "platform/core/clone_map.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace game {

namespace {

// The tween grows the button to the scale it has at this moment, so running tweens are stopped and
// the scale is set to 1 first. A button caught halfway would otherwise stop at its halfway size.
void popIn(platform::GameObject* button, float delay) {
    if (!button) return;
    auto& tweens = button->world().tweens();
    tweens.stopAll(*button);
    button->transform().setLocalScale(platform::Vec3{1, 1, 1});
    tweens.scaleFrom(*button, {0, 0, 1}, 0.4f).delay(delay).ease(platform::Ease::Spring);
}

void setText(const platform::Ref<platform::Text>& label, int value) {
    if (platform::Text* t = label.get()) t->text = std::to_string(value);
}

}  // namespace

void ResultPage::awake() {
    mee.claim(*this);
    gameObject().setActive(false);
}

void ResultPage::Open() {
    gameObject().setActive(true);
    transform().setLocalPosition({0, 0, 0});
    GameManager* match = GameManager::mee.get();
    setText(sizeCount, MatchSession::of(world()).myPlayerMass);
    setText(enemiesCollectedCount, match ? match->enemiesKilledCount : 0);
    setText(coinsTxt, match ? match->coinsCollectedCount : 0);
    if (platform::Text* eaten = eatenByTxt.get()) {
        // Without a match or a name there was no eater, so the label is emptied and hidden.
        const bool death = match && !match->eatenByName.empty();
        eaten->text = death ? "Eaten by " + match->eatenByName : std::string();
        eaten->gameObject().setActive(death);
    }
    if (platform::GameObject* panel = popUp.get())
        world()
            .tweens()
            .moveLocalFrom(*panel, {0, -1000, 0}, 0.5f, platform::AxisY)
            .ease(platform::Ease::Spring);
    popIn(nextBtn.get(), 0.3f);
    popIn(rateBtn.get(), 0.5f);
    // Only the exact text "true" turns the button off; it still pops in, but takes no press.
    if (progressStore().getString(progress_keys::kRated, "") == "true")
        if (platform::GameObject* rate = rateBtn.get())
            if (auto* button = rate->getComponent<platform::Button>())
                button->setInteractable(false);
    popIn(shareBtn.get(), 0.5f);
    if (platform::GameObject* watch = watchBtn.get()) {
        const MatchTape* tape = MatchTape::find(world());
        const bool canWatch = tape && tape->watchable();
        watch->setActive(canWatch);
        if (canWatch) popIn(watch, 0.6f);
    }
}

void ResultPage::watchClick() {
    playMenuCue(MenuSounds::Button);
    if (MatchTape* tape = MatchTape::find(world())) tape->requestWatch();
}

void ResultPage::playClick() {
    playMenuCue(MenuSounds::Button);
    world().loadScene(kMenuScene);
}

void ResultPage::shareClick() {
    playMenuCue(MenuSounds::Button);
}

void ResultPage::moreGamesIconClick() {
    playMenuCue(MenuSounds::Button);
}

// Every Ref field of the page goes through the map, so a new one needs its line here too.
void ResultPage::remapRefs(const platform::CloneMap& map) {
    map.remap(sizeCount);
    map.remap(enemiesCollectedCount);
    map.remap(coinsTxt);
    map.remap(popUp);
    map.remap(nextBtn);
    map.remap(rateBtn);
    map.remap(shareBtn);
    map.remap(watchBtn);
    map.remap(eatenByTxt);
}

}  // namespace game
