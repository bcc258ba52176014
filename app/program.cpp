#include "app/program.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>

#include "app/pilot.h"
#include "app/replay_page.h"
#include "app/replay_source.h"
#include "app/run_report_collect.h"
#include "app/window.h"
#include "game/frontend/scene_names.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "game/replay/match_tape.h"
#include "game/replay/replay_codec.h"
#include "game/replay/replay_folder.h"
#include "game/services.h"
#include "platform/core/log.h"
#include "platform/headless/headless_backend.h"
#include "platform/store/store_file.h"
#include "scenes/scene_list.h"

namespace app {

// Puts the pilot at the input point of the frame, after the real backend
// has read the devices, so that in a window the pilot's stick wins over the
// keyboard's and a player can still watch it play.
class Program::PilotedBackend : public platform::Backend {
  public:
    PilotedBackend(platform::Backend& inner, Pilot* pilot) : inner_(inner), pilot_(pilot) {}
    void pollEvents(platform::World& world) override {
        inner_.pollEvents(world);
        if (pilot_) pilot_->act(world);
        // A replay's own presses come last, where the player's came.
        game::MatchTape::of(world).atInputPoint(world);
    }
    void render(platform::World& world) override { inner_.render(world); }
    void present(platform::World& world) override { inner_.present(world); }
    platform::FrameWork frameWork() const override { return inner_.frameWork(); }

  private:
    platform::Backend& inner_;
    Pilot* pilot_;
};

// The frames of a replay that are not shown (at 2x, 4x, or skipping to the
// end): no input read, nothing drawn, only the replay's own presses.
class Program::QuietBackend : public platform::Backend {
  public:
    void pollEvents(platform::World& world) override {
        game::MatchTape::of(world).atInputPoint(world);
    }
};

namespace {
constexpr bool inBrowser() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}
}  // namespace

uint64_t freshSeed() {
    std::random_device device;
    return (uint64_t(device()) << 32) ^ device();
}

Program::Program(Options options, PilotSettings pilot)
    : options_(std::move(options)), pilotSettings_(std::move(pilot)) {}

Program::~Program() {
    if (world_) world_->setBackend(nullptr);
}

bool Program::start(std::string& error) {
    wallStart_ = lastFrame_ = std::chrono::steady_clock::now();
    if (options_.logLevel) platform::log::setSystemLevel(*options_.logLevel);
    if (options_.gameLogLevel) platform::log::setGameLevel(*options_.gameLogLevel);

    // Read before any window opens: a replay that cannot be played is said
    // in one line, and nothing else happens.
    replayRun_ = !options_.replay.empty();
    if (replayRun_) {
        game::ReplayRead read = readReplayArgument(options_.replay);
        if (!read.replay) {
            error = read.error;
            return false;
        }
        startReplay_ = std::move(*read.replay);
    }

    world_ = std::make_unique<platform::World>();
    // Seeded before anything draws from the generator (services and scene
    // builders may), so that one seed replays the whole run.
    seed_ = startReplay_ ? startReplay_->start.runSeed
                         : options_.seed ? *options_.seed : freshSeed();
    world_->random().setSeed(seed_);

    game::ServicesConfig config;
    config.dataFolder = options_.dataDir;
    // A headless run is a test or a tool: unless it names a folder, it
    // leaves the player's saved progress alone and starts from a blank one,
    // which is also what makes two runs with one seed give one report. A
    // replay run watches someone's match and keeps nothing of it either.
    config.inMemoryStore = (options_.headless || replayRun_) && options_.dataDir.empty();
    if (!config.inMemoryStore) {
        const std::string data =
            options_.dataDir.empty() ? platform::store_file::defaultDataFolder() : options_.dataDir;
        if (!data.empty()) replayFolder_ = game::replayFolderOf(data);
    }
    tickCarry_ = game::kFrameTickSeconds / 2;
    if (options_.headless) {
        headlessFrameTime_ = platform::HeadlessBackend::kDefaultFrameTime;
        backend_ = std::make_unique<platform::HeadlessBackend>(headlessFrameTime_);
        if (options_.seconds)
            frameBudget_ =
                static_cast<int64_t>(std::llround(*options_.seconds / headlessFrameTime_));
    } else {
        backend_ = openWindow(*world_, options_, error);
        if (!backend_) return false;
        if (!options_.screenshotPath.empty()) keepFrames(*backend_);
        keepPaintedPictures(*world_, options_.dataDir);
    }
    game::attachServices(*world_, config);
    game::registerScenes(*world_);

    // The pilot's hands draw from a generator of their own: the game's draws
    // stay those of any other pilot's run.
    pilotSettings_.handsSeed = seed_ ^ 0x48414E44ull;
    if (options_.autoplay)
        pilot_ = std::make_unique<Pilot>(options_.mode, options_.pilot.value_or(PilotModel::Good),
                                         pilotSettings_);
    piloted_ = std::make_unique<PilotedBackend>(*backend_, pilot_.get());
    quiet_ = std::make_unique<QuietBackend>();
    world_->setBackend(piloted_.get());

    if (options_.mode)
        game::MatchSession::of(*world_).isForceOfflineMode = *options_.mode == MatchMode::Online;
    if (startReplay_) game::MatchTape::of(*world_).arm(std::move(*startReplay_));
    if (!world_->loadScene(replayRun_ ? std::string(game::kInGameScene) : options_.scene)) {
        error = "the scene list has no scene '" + options_.scene + "'";
        return false;
    }
    world_->applyPendingSceneLoad();
    // A match loaded here starts now, as one loaded at the end of a frame
    // starts with that frame: a replay's start time is its recording's.
    matches_.observe(*world_);
    startFrames_ = world_->time().frameCount;
    startSeconds_ = world_->time().unscaledTime;
    return true;
}

double Program::nextFrameTime() {
    if (options_.headless) return headlessFrameTime_;
    // Wall time only paces the window. A frame runs the whole ticks that
    // have passed (a 60 Hz display: one each), carrying the rest over, and
    // never more than a long stall's worth.
    auto now = std::chrono::steady_clock::now();
    tickCarry_ += std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    // A frame before the next tick would run no time and draw nothing new,
    // so the display's vertical sync never holds it and the loop would spin
    // a core: natively it waits for the tick instead. (The browser calls a
    // frame once per display refresh and must never block.)
    while (!inBrowser() && tickCarry_ < game::kFrameTickSeconds) {
        std::this_thread::sleep_for(
            std::chrono::duration<double>(game::kFrameTickSeconds - tickCarry_));
        now = std::chrono::steady_clock::now();
        tickCarry_ += std::chrono::duration<double>(now - lastFrame_).count();
        lastFrame_ = now;
    }
    long ticks = static_cast<long>(std::floor(tickCarry_ / game::kFrameTickSeconds));
    if (ticks > game::kMaxTicksPerFrame) {
        ticks = game::kMaxTicksPerFrame;
        tickCarry_ = game::kFrameTickSeconds / 2;
    } else {
        tickCarry_ -= static_cast<double>(ticks) * game::kFrameTickSeconds;
    }
    return static_cast<double>(ticks) * game::kFrameTickSeconds;
}

bool Program::timeIsUp() const {
    if (!options_.seconds) return false;
    // Headless runs count frames, which is exact; summing frame times is not.
    // Both count from the run's start, which a replay sets to its match's.
    if (frameBudget_ >= 0) return world_->time().frameCount - startFrames_ >= frameBudget_;
    return world_->time().unscaledTime - startSeconds_ >= *options_.seconds;
}

void Program::runLiveFrame() {
    const double dt = nextFrameTime();
    game::MatchTape::of(*world_).frameStarting(*world_, dt);
    world_->runFrame(dt);
    matches_.observe(*world_);
}

void Program::runTapeFrame(bool draw) {
    game::MatchTape& tape = game::MatchTape::of(*world_);
    const double dt = *tape.nextFrameSeconds();
    tape.frameStarting(*world_, dt);
    if (!draw) world_->setBackend(quiet_.get());
    world_->runFrame(dt);
    if (!draw) world_->setBackend(piloted_.get());
    matches_.observe(*world_);
}

// The viewer's speed: 1, 2 or 4 recorded frames to a frame shown, or, when
// skipping, as many as a frame's time allows; paused, the frame is only
// drawn again (and its input read, for the controls).
void Program::showReplayFrames() {
    game::MatchTape& tape = game::MatchTape::of(*world_);
    nextFrameTime();  // keeps the window's clock current for after the replay
    constexpr size_t kSkipFramesPerFrame = 1200;
    const size_t n = tape.skipToEnd ? std::min(tape.framesLeft(), kSkipFramesPerFrame)
                                    : static_cast<size_t>(std::max(0, tape.viewSpeed));
    if (n == 0) {
        piloted_->pollEvents(*world_);
        piloted_->render(*world_);
        piloted_->present(*world_);
        return;
    }
    for (size_t i = 0; i < n && tape.nextFrameSeconds(); ++i)
        runTapeFrame(i + 1 == n || !tape.nextFrameSeconds());
}

void Program::afterFrames() {
    game::MatchTape& tape = game::MatchTape::of(*world_);
    if (tape.recordedCount() != recordingsSaved_) {
        recordingsSaved_ = tape.recordedCount();
        if (inBrowser() && tape.latest())
            offerLatestReplay(game::base64UrlEncode(game::encodeReplay(*tape.latest())));
        if (!replayFolder_.empty() && tape.latest()) {
            std::string error;
            if (game::saveReplay(replayFolder_, game::encodeReplay(*tape.latest()), error).empty())
                platform::log::systemError("replay not kept: " + error);
        }
    }
    // In a browser the address shows the replay on screen, ready to share.
    if (inBrowser() && tape.showingReplay() != replayInAddress_) {
        replayInAddress_ = tape.showingReplay();
        const game::Replay* shown = replayInAddress_ ? tape.watchable() : nullptr;
        showReplayInAddress(shown ? game::base64UrlEncode(game::encodeReplay(*shown)) : "");
    }
    if (tape.takeWatchRequest())
        if (const game::Replay* replay = tape.watchable()) {
            tape.arm(*replay);
            world_->loadScene(game::kInGameScene);
        }
}

bool Program::replayDone() const {
    if (!replayRun_) return false;
    const game::MatchTape& tape = game::MatchTape::of(*world_);
    return !(tape.playing() && tape.nextFrameSeconds());
}

bool Program::frame() {
    if (timeIsUp() || world_->quitRequested()) return false;
    game::MatchTape& tape = game::MatchTape::of(*world_);
    // A --replay run shown headless ends with its match's last frame.
    if (options_.headless && replayDone()) return false;
    if (tape.playing() && tape.nextFrameSeconds()) {
        if (options_.headless)
            runTapeFrame(true);
        else
            showReplayFrames();
    } else {
        runLiveFrame();
    }
    afterFrames();
    if (world_->time().frameCount == 1 && !options_.headless)
        platform::log::systemDebug(
            "first frame shown {:.1f} ms after start",
            1000 * std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_)
                       .count());
    return !(timeIsUp() || world_->quitRequested() || (options_.headless && replayDone()));
}

RunReport Program::report() const {
    RunReport r;
    r.seed = seed_;
    r.gameSeconds = world_->time().unscaledTime;
    r.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    r.frames = world_->time().frameCount;
    r.fixedSteps = world_->time().fixedStepCount;
    r.scene = world_->sceneName();
    r.matchesFinished = matches_.matchesFinished();
    r.matches = matches_.matches();
    r.store = collectStore(*world_);
    r.match = collectMatch(*world_);
    return r;
}

platform::FrameWork Program::frameWork() const {
    return backend_ ? backend_->frameWork() : platform::FrameWork{};
}

int Program::finish() {
    int status = 0;
    if (const std::string& fault = game::MatchTape::of(*world_).fault(); replayRun_ && !fault.empty()) {
        platform::log::systemError("replay out of step with this build: " + fault);
        status = 1;
    }
    if (const platform::FrameWork work = frameWork(); work.frames > 0)
        platform::log::systemDebug(
            "{} frames shown, {:.3f} ms of work each on average, and {:.3f} ms handing it over",
            work.frames, 1000 * work.seconds / double(work.frames),
            1000 * work.presentSeconds / double(work.frames));
    if (!options_.reportPath.empty()) {
        std::string error;
        if (!writeReportFile(report(), options_.reportPath, &error)) {
            platform::log::systemError("report not written: " + error);
            status = 1;
        }
    }
    if (!options_.screenshotPath.empty()) {
        if (!saveScreenshot(*backend_, options_.screenshotPath)) {
            platform::log::systemError("screenshot not written: " + options_.screenshotPath);
            status = 1;
        }
    }
    return status;
}

}  // namespace app
