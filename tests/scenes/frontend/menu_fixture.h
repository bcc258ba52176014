// A headless world with the game's services and scene list, for tests of
// the menu scene and the pages. Each test builds its own world, and the
// game's state lives in that world's services, so tests never see each
// other's runs.
#pragma once

#include <string>

#include "game/audio/audio_clip_manager.h"
#include "game/frontend/back_button.h"
#include "game/frontend/menu_page_handler.h"
#include "game/match/game_manager.h"
#include "game/progress/setting_utils.h"
#include "game/rewards/ad_manager.h"
#include "platform/core/game_object.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"
#include "scenes/scene_list.h"
#include "testkit/game_fixture.h"

namespace spintest {

class MenuFixture : public GameFixture {
  protected:
    MenuFixture() { game::registerScenes(world); }

    // Loads a scene now, as the program does at start-up, and runs its
    // first frame (the starts).
    void load(const std::string& scene) {
        ASSERT_TRUE(world.loadScene(scene));
        world.applyPendingSceneLoad();
        runFrames(1);
    }

    // Presses a button as a tap would: nothing happens when it is not
    // interactable.
    static void press(platform::GameObject* button) {
        ASSERT_NE(button, nullptr);
        auto* b = button->getComponent<platform::Button>();
        ASSERT_NE(b, nullptr) << button->name << " has no button";
        b->click();
    }

    int effectPlays() const {
        auto* audio = game::AudioClipManager::Instance();
        return audio && audio->effectsPlayer ? audio->effectsPlayer->playCount() : 0;
    }
};

}  // namespace spintest
