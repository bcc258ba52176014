// Counts the matches that reached their result page, by watching the page
// open (hidden, then shown) from frame to frame. Counting at the page rather
// than at a death includes matches quit from the pause popup, as the saved
// "playedCount" does.
#pragma once

#include "platform/core/entity.h"

namespace platform {
class World;
}
namespace game {
class ResultPage;
}

namespace app {

class MatchWatch {
  public:
    // After every frame.
    void observe(platform::World& world);
    int matchesFinished() const { return finished_; }
    bool resultPageOpen() const { return wasOpen_; }

  private:
    platform::Ref<game::ResultPage> page_;
    bool wasOpen_ = false;
    int finished_ = 0;
};

}  // namespace app
