#include "app/program.h"

#include <cmath>
#include <random>

#include "app/pilot.h"
#include "app/run_report_collect.h"
#include "app/window.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "platform/core/log.h"
#include "platform/headless/headless_backend.h"
#include "scenes/scene_list.h"
#include "scenes/services.h"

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
    }
    void render(platform::World& world) override { inner_.render(world); }
    void present(platform::World& world) override { inner_.present(world); }
    platform::FrameWork frameWork() const override { return inner_.frameWork(); }

  private:
    platform::Backend& inner_;
    Pilot* pilot_;
};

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

    world_ = std::make_unique<platform::World>();
    // Seeded before anything draws from the generator (services and scene
    // builders may), so that one seed replays the whole run.
    seed_ = options_.seed ? *options_.seed : freshSeed();
    world_->random().setSeed(seed_);

    game::ServicesConfig config;
    config.dataFolder = options_.dataDir;
    // A headless run is a test or a tool: unless it names a folder, it
    // leaves the player's saved progress alone and starts from a blank one,
    // which is also what makes two runs with one seed give one report.
    config.inMemoryStore = options_.headless && options_.dataDir.empty();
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
        keepPaintedPictures(options_.dataDir);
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
    world_->setBackend(piloted_.get());

    if (options_.mode)
        game::MatchSession::of(*world_).isForceOfflineMode = *options_.mode == MatchMode::Online;
    if (!world_->loadScene(options_.scene)) {
        error = "the scene list has no scene '" + options_.scene + "'";
        return false;
    }
    world_->applyPendingSceneLoad();
    return true;
}

double Program::nextFrameTime() {
    if (options_.headless) return headlessFrameTime_;
    // Wall time only paces the window; the world caps a long stall.
    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    return dt;
}

bool Program::timeIsUp() const {
    if (!options_.seconds) return false;
    // Headless runs count frames, which is exact; summing frame times is not.
    if (frameBudget_ >= 0) return world_->time().frameCount >= frameBudget_;
    return world_->time().unscaledTime >= *options_.seconds;
}

bool Program::frame() {
    if (timeIsUp() || world_->quitRequested()) return false;
    world_->runFrame(nextFrameTime());
    matches_.observe(*world_);
    if (world_->time().frameCount == 1 && !options_.headless)
        platform::log::systemDebug(
            "first frame shown {:.1f} ms after start",
            1000 * std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_)
                       .count());
    return !(timeIsUp() || world_->quitRequested());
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
