// Follows each match from frame to frame and keeps a record of every one
// that reached its result page. A match counts when the page opens (hidden,
// then shown), not at a death, so a match quit from the pause popup counts
// too, as the saved "playedCount" does.
#pragma once

#include <optional>
#include <vector>

#include "app/run_report.h"
#include "platform/core/entity.h"

namespace platform {
class World;
}
namespace game {
class GameManager;
class ResultPage;
}  // namespace game

namespace app {

class MatchWatch {
  public:
    // Room for the matches of a long run up front: a record is added in a
    // frame of play, where a growing list would allocate.
    static constexpr size_t kMatchesReserved = 64;
    MatchWatch() { finished_.reserve(kMatchesReserved); }

    // After every frame.
    void observe(platform::World& world);
    int matchesFinished() const { return openings_; }
    const std::vector<MatchRecord>& matches() const { return finished_; }
    bool resultPageOpen() const { return wasOpen_; }

  private:
    void begin(game::GameManager& match, double now);
    void follow(const game::GameManager& match, double now);
    void end(const game::GameManager& match, double now);

    platform::Ref<game::GameManager> match_;
    platform::Ref<game::ResultPage> page_;
    bool wasOpen_ = false;
    int openings_ = 0;
    MatchRecord current_;
    std::optional<double> lostAt_;  // when the last body went
    std::vector<MatchRecord> finished_;
};

}  // namespace app
