// The match tape: records every match as it is played, and plays a
// recorded one back in its place.
//
// Recording needs nothing from the player: when the match scene loads, the
// tape notes how the match starts; the program tells it the length of each
// frame; the main body hands it the stick at each physics step (the tape
// hands back the direction the body then steers by); the split button and
// the pause answers ask it before they act. When the result page opens the
// replay is whole and the program keeps it.
//
// Playing: armed with a replay before the match scene loads, the tape sets
// the world's generator, clock and match settings to the recording's at
// that load, gives the program the recorded frame lengths, the body the
// recorded stick, and makes the recorded presses itself at their frames;
// a press of the viewer's own reaches nothing. Everything the match saves
// while it plays goes to a scratch store, so watching a match changes none
// of the player's progress.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/replay/replay.h"
#include "platform/core/math.h"
#include "platform/core/service.h"
#include "platform/core/world.h"

namespace platform {
class KeyValueStore;
}

namespace game {

class MatchTape : public platform::Service {
  public:
    enum class Mode { Idle, Recording, Playing, Played };

    MatchTape();
    ~MatchTape() override;

    static MatchTape& of(platform::World& world);
    // Null when the world has none (tests that build a match by hand).
    static MatchTape* find(platform::World& world);

    Mode mode() const { return mode_; }
    bool playing() const { return mode_ == Mode::Playing; }
    // Playing or played: the match on screen is a replay.
    bool showingReplay() const { return mode_ == Mode::Playing || mode_ == Mode::Played; }

    // ---- the program ----
    // The next match scene plays `replay`. Its frames then come from
    // nextFrameSeconds() until it is used up.
    void arm(Replay replay);
    // Recording: notes the frame about to run (`seconds` must be a whole
    // number of ticks). Playing: the length of the next recorded frame,
    // or nothing once they are all played.
    void frameStarting(platform::World& world, double seconds);
    std::optional<double> nextFrameSeconds() const;
    size_t framesLeft() const;
    // At the frame's input point and after its fixed steps (an update):
    // a replay's presses made there.
    void atInputPoint(platform::World& world);
    void inUpdate(platform::World& world);
    // Counts up each time a recording becomes whole; latest() holds it.
    int recordedCount() const { return recorded_; }
    const std::optional<Replay>& latest() const { return latest_; }
    // What WATCH plays: the replay on screen again, else the latest match.
    const Replay* watchable() const {
        if (mode_ == Mode::Played || mode_ == Mode::Playing) return &tape_;
        return latest_ ? &*latest_ : nullptr;
    }
    // Set when the replay fell out of step with its match: its stick ran
    // out before the match ended (a replay made by a different game).
    const std::string& fault() const { return fault_; }

    // ---- the match ----
    // The direction the main body steers by, from the stick's `raw` one.
    platform::Vec2 steer(platform::Vec2 raw);
    // Whether a press may act now; a recording notes it.
    bool allow(platform::World& world, ReplayPress press);
    // The result page opened: the recorded match is whole.
    void matchEnded(platform::World& world);
    // WATCH on the result page: the program is to play latest() again.
    void requestWatch() { watchRequested_ = true; }
    bool takeWatchRequest() {
        const bool r = watchRequested_;
        watchRequested_ = false;
        return r;
    }
    // Where saved progress goes while a replay is on screen (null otherwise).
    platform::KeyValueStore* scratchStore() { return showingReplay() ? scratch_.get() : nullptr; }

    // ---- the viewer's controls ----
    // Frames of the replay per frame shown: 0 paused, 1, 2 or 4.
    int viewSpeed = 1;
    bool skipToEnd = false;

    void beforeSceneBuild(platform::World& world, const std::string& scene) override;

  private:
    void startRecording(platform::World& world);
    void startPlaying(platform::World& world);
    void leaveReplay(platform::World& world);
    void dispatch(platform::World& world, bool inUpdate);

    Mode mode_ = Mode::Idle;
    Replay tape_;
    std::optional<Replay> armed_;
    std::optional<Replay> latest_;
    int recorded_ = 0;
    bool tooLong_ = false;
    // Playing: where the replay stands.
    size_t frame_ = 0;  // frames begun
    size_t stickAt_ = 0;
    size_t eventAt_ = 0;
    bool dispatching_ = false;
    bool watchRequested_ = false;
    std::string fault_;
    std::unique_ptr<platform::KeyValueStore> scratch_;
    // The live run's state, put back when the replay is left.
    struct Live {
        platform::Random::State random;
        platform::World::ClockState clock;
        MatchSettings session;
    };
    std::optional<Live> live_;
};

// The stick's direction in the tape's steps, and back.
StickStep stickStepOf(platform::Vec2 direction);
platform::Vec2 directionOf(StickStep step);

}  // namespace game
