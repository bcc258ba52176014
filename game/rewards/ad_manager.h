// The one long-lived object between the pages and the advertising service.
// A page asks it for a rewarded video and says what the video is for
// (rewardType); when the service reports the reward earned, AdManager hands
// it to the page that asked. It also opens the two store pages and counts
// the program's runs in the key-value store.
//
// A second AdManager (the menu scene is loaded again after every match)
// destroys itself at creation, so there is one per run and the run counter
// grows per run, not per scene load.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/scene_singleton.h"

namespace game {

class RewardedVideoService;

class AdManager final : public platform::Behaviour<AdManager> {
  public:
    static constexpr int kNoReward = 0;
    static constexpr int kShopCoins = 1;
    static constexpr int kBigStart = 2;

    std::string PackageName;
    std::string storeAddress;
    std::string developerName;
    int rewardType = kNoReward;

    AdManager();

    static AdManager* Instance();

    // The advertising service; the scene sets the game's own video player
    // here, and a real service may replace it. None: no video is ever ready.
    void setVideoService(RewardedVideoService* service) { videoService_ = service; }
    RewardedVideoService* videoService() const { return videoService_; }

    void ShowRewarded();
    void OnRewardedEarned();
    void RateUS();
    void ShowMoregames();

    void awake() override;
    void onDestroy() override;

  private:
    static constexpr platform::SceneSingleton<AdManager> _instance{};
    RewardedVideoService* videoService_ = nullptr;
};

}  // namespace game
