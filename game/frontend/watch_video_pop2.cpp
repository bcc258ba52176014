/*
 * Routes the popup's three answers: declining loads the match scene, accepting asks the ad manager
 * for a rewarded video marked kBigStart, and closing hands over to the main menu. open() registers
 * the popup with BackButton and close() takes it off again, so the two have to stay paired.
 * videowithbig() is the step that gives the big start and then loads the match.
 */
#include "game/frontend/watch_video_pop2.h"

#include "game/audio/audio_clip_manager.h"
#include "game/frontend/back_button.h"
#include "game/frontend/menu_page_handler.h"
#include "game/frontend/page_motion.h"
#include "game/frontend/scene_names.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "game/rewards/ad_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace game {

namespace {

using platform::Ease;
const EntranceStep kYes{Entrance::GrowIn, 0, 0.4f, 0.3f, Ease::Spring};
const EntranceStep kNo{Entrance::GrowIn, 0, 0.3f, 0.5f, Ease::Spring};

}  // namespace

void watchVideoPop2::awake() {
    mee.claim(*this);
    gameObject().setActive(false);
}

void watchVideoPop2::open() {
    gameObject().setActive(true);
    slideInPanel(popUp.get());
    replayEntrance(yesBtn.get(), kYes);
    replayEntrance(noBtn.get(), kNo);
    BackButton::pushPopup(gameObject(), this, [this] { close(); });
}

void watchVideoPop2::close() {
    // While BackButton blocks the close, there is no sound, no menu, and the popup stays
    // registered.
    if (BackButton::blocksClose(gameObject())) return;
    playMenuCue(MenuSounds::Button);
    gameObject().setActive(false);
    if (menuPageHandler* menu = menuPageHandler::mee.get()) menu->open();
    BackButton::popPopup(this);
}

void watchVideoPop2::yesClick() {
    playMenuCue(MenuSounds::Button);
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowRewarded();
        ads->rewardType = AdManager::kBigStart;
    }
}

void watchVideoPop2::videowithbig() {
    // The flag goes on the world's match session, not on this popup, before the scene change is
    // requested.
    MatchSession::of(world()).startWithBigSize = true;
    world().loadScene(kInGameScene);
}

void watchVideoPop2::noClick() {
    world().loadScene(kInGameScene);
}

}  // namespace game
