// What the game needs of an advertising service: is a rewarded video ready,
// and show one. The earned-reward call comes only when the video was watched
// to the end; a video closed early, or none ready, calls nothing. The game's
// own VideoCardPlayer implements it; a real advertising service can take its
// place behind the same two calls.
#pragma once

#include <functional>

namespace game {

class RewardedVideoService {
  public:
    virtual ~RewardedVideoService() = default;
    virtual bool isReady() const = 0;
    // `onEarned` runs at most once, on the main thread, after the video ends.
    virtual void show(std::function<void()> onEarned) = 0;
};

}  // namespace game
