#include "game/frontend/pause_on_interrupt.h"

#include "game/frontend/result_page.h"
#include "game/frontend/turn_device_prompt.h"
#include "game/match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/system/application.h"

namespace game {

void PauseOnInterrupt::update() {
    // update runs at a time scale of 0 too, so focus changes are seen while
    // paused and a focus regained later does not count as a new loss.
    const bool focus = platform::applicationOf(world()).hasFocus;
    const bool lostFocus = hadFocus_ && !focus;
    hadFocus_ = focus;
    // A phone turned upright hides the match under the turn-your-device
    // screen, which is an interruption like any other.
    const bool upright = screenIsUpright(world());
    const bool turnedUpright = upright && !wasUpright_;
    wasUpright_ = upright;
    if (platform::inputOf(world()).backPressed()) {
        GameManager* match = GameManager::mee.get();
        platform::GameObject* pop = match ? match->pausePop.get() : nullptr;
        if (pop && pop->activeSelf()) {
            if (!upright) match->pauseNoClick();
        } else {
            pauseIfRunning();
        }
    } else if (lostFocus || turnedUpright) {
        pauseIfRunning();
    }
}

void PauseOnInterrupt::pauseIfRunning() {
    GameManager* match = GameManager::mee.get();
    if (!match) return;
    platform::GameObject* pop = match->pausePop.get();
    if (pop && pop->activeSelf()) return;
    if (ResultPage* result = ResultPage::mee.get(); result && result->gameObject().activeSelf())
        return;
    // The match is over once the last body went; the result page is coming.
    if (match->myPlayerList.empty()) return;
    match->pauseClick();
}

}  // namespace game
