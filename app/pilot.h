// The autoplay pilot: plays the game the way a person at the screen would.
// It reads only what is drawn (buttons and where they hang, bodies with
// their mass labels, food and pickups), presses buttons with a finger through the
// event system, types a name into an empty name field, and holds the stick
// through the "Horizontal" and "Vertical" axes. It never writes a game
// field, so an autoplayed run exercises the same paths as a player's.
//
// In the menu it answers the first-start page, closes the shop when it opens
// by itself, accepts and then if need be declines the video offer, names
// the player and presses a play button. In a match it steers, splits when
// the split button shows and no body near would outweigh a half, and after
// a while of play asks for the pause popup and quits, so that a long run
// plays match after match (how it steers and splits depends on its model,
// pilot_steering.h; the rest is the same for every model); a pause popup it did not ask for it answers by
// resuming. On the result page it presses play.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/pilot_hands.h"
#include "app/pilot_sight.h"
#include "app/pilot_steering.h"

namespace platform {
class World;
}

namespace app {

struct PilotSettings {
    std::string playerName = "Pilot";
    // A person looks at a button for a moment before pressing it; this also
    // lets entrance animations settle.
    int steadyFrames = 20;
    double secondsBetweenTaps = 0.4;
    // Game time in a match after which the pilot pauses and quits it.
    double matchPatience = 150;
    // How long the pilot reads the result page before playing again.
    double resultReadSeconds = 2;
    // How long a video offer may stay up after accepting before declining.
    double offerWaitSeconds = 4;
    // Seeds the human model's reaction times and aiming errors (the run's
    // seed, so that a run replays).
    uint64_t handsSeed = 0;
};

class Pilot {
  public:
    Pilot(std::optional<MatchMode> mode, PilotModel model, PilotSettings settings = {});
    // At the input point of every frame.
    void act(platform::World& world);

    int matchesStarted() const { return matchesStarted_; }
    int tapsMade() const { return taps_; }

  private:
    struct Watched {
        platform::Ref<platform::Button> button;
        platform::Vec2 at;
        int frames = 0;
    };
    void noticeScene(platform::World& world, double now);
    void trackSteadiness();
    const SeenButton* steady(std::initializer_list<const char*> keys) const;
    bool fingerFree(double now) const { return !pressing_ && now >= nextTapAt_; }
    void startTap(platform::World& world, platform::Vec2 at, const std::string& what, double now);
    bool tapButton(platform::World& world, const SeenButton* button, double now);
    void moveFinger(platform::World& world, double now);
    void actInMenu(platform::World& world, double now);
    void actInMatch(platform::World& world, double now);
    void holdStick(platform::World& world, platform::Vec2 stick);

    std::optional<MatchMode> mode_;
    PilotModel model_;
    PilotSettings settings_;
    ButtonSight buttons_;
    std::vector<Watched> watched_, watchedNext_;
    ArenaSight sight_;
    SteeringMemory steering_;
    PilotHands hands_;

    std::string scene_;
    double sceneSince_ = 0;
    bool pressing_ = false;
    int pressFrames_ = 0;
    platform::Vec2 pressAt_;
    double nextTapAt_ = 0;
    bool typeAfterTap_ = false;
    bool stickHeld_ = false;
    bool quitting_ = false;
    double pauseAskedAt_ = 0;
    double resultSince_ = -1;
    double offerAcceptedAt_ = -1;
    int matchesStarted_ = 0;
    int taps_ = 0;
};

}  // namespace app
