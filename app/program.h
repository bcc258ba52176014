// One run of the game as the command line asked for it: the backend
// (window or headless), the world with its services and scenes, the seed,
// the pilot, the stop condition and what is written at exit.
//
// The loop is not here: frame() is one frame and returns, so a native main
// calls it in a loop and a browser build can hand it to its own frame
// callback. Nothing in it waits or sleeps; the window backend paces frames
// through its vertical-sync and frame-rate settings.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/match_watch.h"
#include "app/options.h"
#include "app/pilot.h"
#include "app/run_report.h"
#include "game/replay/replay.h"
#include "platform/core/backend.h"
#include "platform/core/world.h"

namespace app {

class Program {
  public:
    explicit Program(Options options, PilotSettings pilot = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Opens the backend, builds the world and loads the first scene. False,
    // with the reason in `error`, when the window cannot be opened.
    bool start(std::string& error);
    // Runs one frame. False once the run is over: its game time is up, or
    // the world asked to quit (the window was closed).
    bool frame();
    // Writes the report and the screenshot that were asked for; the exit
    // status of the program (1 when one of them could not be written).
    int finish();

    RunReport report() const;
    // What the frames shown so far took to make (zero headless).
    platform::FrameWork frameWork() const;
    platform::World& world() { return *world_; }

    // True once a --replay run has played its whole match.
    bool replayDone() const;

  private:
    class PilotedBackend;
    class QuietBackend;
    bool timeIsUp() const;
    double nextFrameTime();
    void runLiveFrame();
    // One recorded frame of the replay on screen; drawn or not.
    void runTapeFrame(bool draw);
    void showReplayFrames();
    void afterFrames();

    Options options_;
    PilotSettings pilotSettings_;
    // The window backend is made for a world and lets go of it when it
    // goes, so it is declared after the world, to be destroyed first.
    std::unique_ptr<platform::World> world_;
    std::unique_ptr<platform::Backend> backend_;
    std::unique_ptr<Pilot> pilot_;
    std::unique_ptr<PilotedBackend> piloted_;
    std::unique_ptr<QuietBackend> quiet_;
    // --replay: the run plays this one match and stops at its result.
    bool replayRun_ = false;
    std::optional<game::Replay> startReplay_;
    // Where finished matches are kept; empty: nowhere (progress in memory).
    std::string replayFolder_;
    int recordingsSaved_ = 0;
    bool replayInAddress_ = false;
    // The window's frames run whole ticks of 1/60 s, so that they can be
    // played back; this is wall time not yet given to a frame.
    double tickCarry_ = 0;
    MatchWatch matches_;
    uint64_t seed_ = 0;
    int64_t frameBudget_ = -1;  // headless: frames until --seconds is reached
    // The clock when the run began: 0, or a replay's match start.
    int64_t startFrames_ = 0;
    double startSeconds_ = 0;
    double headlessFrameTime_ = 0;
    std::chrono::steady_clock::time_point wallStart_;
    std::chrono::steady_clock::time_point lastFrame_;
};

// The seed of a run without --seed: different every run, and reported, so
// an interesting run can be replayed.
uint64_t freshSeed();

}  // namespace app
