// The game's own rewarded-video player: a full-screen card that plays a
// short animated clip with a countdown and a close button. Watched to the
// end, it calls the earned-reward notification and goes; closed early it
// goes and pays nothing. It can be set to have no video ready.
//
// The card is a popup of the popup stack while it shows, so the back key
// closes the video (early) and not the page beneath it. It counts in
// unscaled time: a video plays on however the game's clock is set.
#pragma once

#include <functional>

#include "game/rewards/rewarded_video.h"
#include "platform/core/component.h"
#include "platform/core/entity.h"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace game {

class VideoCardPlayer final : public platform::Behaviour<VideoCardPlayer>, public RewardedVideoService {
  public:
    // Scene values: the card, hidden until a video plays, and its parts.
    platform::Ref<platform::GameObject> card;
    platform::Ref<platform::Text> countdownTxt;
    platform::Ref<platform::Image> progressFill;
    platform::Ref<platform::GameObject> spinnerArt;  // turns while the clip plays
    float videoLength = 6;
    bool videoReady = true;

    bool isReady() const override { return videoReady && !playing_; }
    void show(std::function<void()> onEarned) override;
    // The card's close button: ends the video with no reward.
    void closeEarly();

    bool playing() const { return playing_; }
    float remaining() const { return remaining_; }

    void awake() override;
    void update() override;
    void remapRefs(const platform::CloneMap& map) override;

  private:
    void hideCard();
    void refreshCountdown();

    bool playing_ = false;
    float remaining_ = 0;
    // The whole seconds the countdown shows; its text is rebuilt only when
    // they change, not every frame of the video.
    int shownSeconds_ = -1;
    std::function<void()> onEarned_;
};

}  // namespace game
