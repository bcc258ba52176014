// The page that closes a match: the final size, the bots eaten and the
// coins collected, a panel that springs in from below and three buttons that
// pop in one after another. Its play button goes back to the menu; the arena
// keeps running behind it until then.
#pragma once

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/scene_singleton.h"
#include "platform/ui/graphic.h"

namespace platform {
class GameObject;
}

namespace game {

class ResultPage final : public platform::Behaviour<ResultPage> {
  public:
    platform::Ref<platform::Text> sizeCount;
    platform::Ref<platform::Text> enemiesCollectedCount;
    platform::Ref<platform::Text> coinsTxt;
    static constexpr platform::SceneSingleton<ResultPage> mee{};
    platform::Ref<platform::GameObject> popUp;
    platform::Ref<platform::GameObject> nextBtn;
    platform::Ref<platform::GameObject> rateBtn;
    platform::Ref<platform::GameObject> shareBtn;
    // Plays the match that just ended again; shown when it was recorded.
    platform::Ref<platform::GameObject> watchBtn;
    // "Eaten by" and the bot's name after a death; hidden after a quit.
    platform::Ref<platform::Text> eatenByTxt;

    void Open();
    void playClick();
    void RateClick() {}
    void shareClick();
    void watchClick();
    void moreGamesIconClick();

    void awake() override;
    void remapRefs(const platform::CloneMap& map) override;
};

}  // namespace game
