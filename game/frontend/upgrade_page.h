// The spinner shop: the 30 designs on a strip, one in view at a time, moved
// by two arrows; each design's card buys it with coins or selects it. A
// watch-video button pays coins through a rewarded video: 1000 for the first
// and 100 more for each one after, up to 1500.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/scene_singleton.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game {

class upgradePage final : public platform::Behaviour<upgradePage> {
  public:
    static constexpr int kDesignCount = 30;
    static constexpr float kCardSpacing = 1000;

    static constexpr platform::SceneSingleton<upgradePage> mee{};
    platform::Ref<platform::GameObject> scroller;
    platform::Ref<platform::GameObject> prevBtn;
    platform::Ref<platform::GameObject> nextBtn;
    platform::Ref<platform::GameObject> backBtn;
    platform::Ref<platform::GameObject> watchVideoBtn;
    platform::Ref<platform::GameObject> title;
    platform::Ref<platform::GameObject> totalCoins;
    std::vector<int> spinnerPrices;
    platform::Ref<platform::Text> coinsTxt;
    platform::Ref<platform::Text> videoEarnCoinsTxt;

    void open();
    void close();
    void prevClick();
    void nextClick();
    void displayCoins();
    void watchVideoBtnClick();
    void videoreward();

    int position() const { return scrollCount; }
    // The price of a card's design, or -1 for an index outside the list.
    int priceOf(int cardIndex) const;

    void awake() override;

  private:
    void setVideoLabel();
    void moveStrip();

    int scrollCount = 0;
};

// The video label's text for a stored amount: "1.0 k" for 1000, "1.1 k"...
std::string videoCoinsLabel(float videoCoins);

}  // namespace game
