/*
 * Records a match as its starting state plus frame lengths, stick steps and button presses, and
 * plays it back by feeding these to the same game code. beforeSceneBuild starts a recording, or
 * the armed replay, before the match scene exists. During the match frameStarting counts frames,
 * steer and allow record or substitute input, and dispatch gives the recorded presses. matchEnded
 * keeps a finished recording or marks the replay as played, and leaveReplay puts the live random
 * state, clock and settings back.
 */
#include "game/replay/match_tape.h"

#include <algorithm>
#include <cmath>

#include "game/frontend/scene_names.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "game/progress/player_name.h"
#include "game/progress/progress_keys.h"
#include "platform/store/key_value_store.h"

namespace game {
namespace {

int stickAxisStep(float v) {
    // A stick at half its reach gives half of kStickSteps, rounded; one pushed past its reach is
    // clamped to the last step.
    const float scaled = std::round(v / kStickReach * kStickSteps);
    return static_cast<int>(std::clamp(scaled, float(-kStickSteps), float(kStickSteps)));
}

}  // namespace

StickStep stickStepOf(platform::Vec2 d) {
    return {static_cast<int8_t>(stickAxisStep(d.x)), static_cast<int8_t>(stickAxisStep(d.y))};
}

platform::Vec2 directionOf(StickStep s) {
    return {static_cast<float>(s.x) * kStickReach / kStickSteps,
            static_cast<float>(s.y) * kStickReach / kStickSteps};
}

MatchTape::MatchTape() = default;
MatchTape::~MatchTape() = default;

MatchTape& MatchTape::of(platform::World& world) {
    return world.findOrAddService<MatchTape>();
}

MatchTape* MatchTape::find(platform::World& world) { return world.findService<MatchTape>(); }

// Takes effect at the next build of the match scene; arming again before that replaces the replay.
void MatchTape::arm(Replay replay) { armed_ = std::move(replay); }

void MatchTape::beforeSceneBuild(platform::World& world, const std::string& scene) {
    if (scene == kInGameScene) {
        // Comes first so that the live state is back before either branch below reads it.
        // Otherwise a recording would start from the replay's random state and clock, or a second
        // replay would save the first one's as the live ones.
        if (showingReplay()) leaveReplay(world);
        if (armed_)
            startPlaying(world);
        else
            startRecording(world);
        return;
    }
    if (showingReplay()) leaveReplay(world);
    // A match left before its result page (the run ended) is not kept.
    if (mode_ == Mode::Recording) mode_ = Mode::Idle;
}

void MatchTape::startRecording(platform::World& world) {
    tape_ = {};
    ReplayStart& s = tape_.start;
    s.session = MatchSession::of(world);
    // Taken before the scene is built, so the random draws made while building it repeat in the
    // replay as well.
    s.random = world.random().state();
    s.runSeed = s.random.seed;
    const platform::World::ClockState clock = world.clockState();
    s.clock = clock.time;
    s.accumulator = clock.accumulator;
    s.playerName = storedPlayerName(world, kFallbackPlayerName);
    // The room for the longest match a replay keeps is taken now, so that
    // no frame of play ever grows the tape, however long the match lasts.
    // Only the pages a match reaches are ever touched, so a short match
    // costs the memory of its own frames and no more.
    tape_.frameTicks.reserve(kMaxReplayFrames);
    tape_.stick.reserve(kMaxReplayFrames);
    tape_.events.reserve(kMaxReplayEvents);
    tooLong_ = false;
    mode_ = Mode::Recording;
}

void MatchTape::startPlaying(platform::World& world) {
    // Needs an armed replay. It is moved out and cleared, so one arming plays once.
    tape_ = std::move(*armed_);
    armed_.reset();
    MatchSession& session = MatchSession::of(world);
    // Saved before the three lines below overwrite the same state; leaveReplay restores from it.
    live_ = Live{world.random().state(), world.clockState(), session};
    world.random().setState(tape_.start.random);
    world.restoreClock({tape_.start.clock, tape_.start.accumulator});
    // The cast assigns the settings part alone and leaves the Service base of the session as it
    // is.
    static_cast<MatchSettings&>(session) = tape_.start.session;
    scratch_ = std::make_unique<platform::KeyValueStore>(platform::KeyValueStore::InMemory{});
    // The name the match showed; a blank store gives the fallback by itself,
    // and then the replay's store is what the recording's was.
    if (tape_.start.playerName != kFallbackPlayerName)
        scratch_->setString(progress_keys::kMyName, tape_.start.playerName);
    // frame_ counts the frames begun, so the running frame has index frame_ - 1; the other two
    // point at the next entry to use.
    frame_ = stickAt_ = eventAt_ = 0;
    fault_.clear();
    viewSpeed = 1;
    skipToEnd = false;
    mode_ = Mode::Playing;
}

void MatchTape::leaveReplay(platform::World& world) {
    if (live_) {
        world.random().setState(live_->random);
        world.restoreClock(live_->clock);
        static_cast<MatchSettings&>(MatchSession::of(world)) = live_->session;
        live_.reset();
    }
    scratch_.reset();
    mode_ = Mode::Idle;
}

void MatchTape::frameStarting(platform::World& /*world*/, double seconds) {
    if (mode_ == Mode::Playing) {
        ++frame_;
        return;
    }
    if (mode_ != Mode::Recording) return;
    // A match past the limit is dropped whole: with the mode Idle, matchEnded keeps nothing of it.
    if (tape_.frameTicks.size() >= kMaxReplayFrames) {
        tooLong_ = true;
        mode_ = Mode::Idle;
        return;
    }
    // Rounded to the nearest tick, so 2.9999 ticks from inexact division is kept as 3, not 2.
    const long ticks = std::lround(seconds / kFrameTickSeconds);
    tape_.frameTicks.push_back(static_cast<uint8_t>(std::clamp(ticks, 0L, long(kMaxTicksPerFrame))));
}

std::optional<double> MatchTape::nextFrameSeconds() const {
    // frame_ is the index of the coming frame here, so this has to be asked before frameStarting
    // counts that frame.
    if (mode_ != Mode::Playing || frame_ >= tape_.frameTicks.size()) return std::nullopt;
    return tape_.frameTicks[frame_] * kFrameTickSeconds;
}

size_t MatchTape::framesLeft() const {
    return mode_ == Mode::Playing ? tape_.frameTicks.size() - frame_ : 0;
}

void MatchTape::dispatch(platform::World& world, bool inUpdate) {
    if (mode_ != Mode::Playing || frame_ == 0) return;
    const size_t now = frame_ - 1;
    while (eventAt_ < tape_.events.size()) {
        const ReplayEvent& e = tape_.events[eventAt_];
        // Events lie in the order they were recorded, so the first one for another frame or
        // another point of the frame ends the search.
        if (e.frame != now || e.inUpdate != inUpdate) break;
        // Advanced before the press is made, so no event is given twice, and one that finds no
        // match is passed over.
        ++eventAt_;
        GameManager* match = GameManager::mee.get(world);
        if (!match) continue;
        // Lets the press through allow, which refuses the viewer's own presses during a replay.
        dispatching_ = true;
        switch (e.press) {
            case ReplayPress::Split: match->splitClick(); break;
            case ReplayPress::Pause: match->pauseClick(); break;
            case ReplayPress::Resume: match->pauseNoClick(); break;
            case ReplayPress::Quit: match->pauseYesClick(); break;
        }
        dispatching_ = false;
        // The press itself may have ended the match, and then the rest of the tape no longer
        // applies.
        if (mode_ != Mode::Playing) return;
    }
}

void MatchTape::atInputPoint(platform::World& world) { dispatch(world, false); }
void MatchTape::inUpdate(platform::World& world) { dispatch(world, true); }

platform::Vec2 MatchTape::steer(platform::Vec2 raw) {
    // Live play is steered by the rounded step too, so a recorded match moves by exactly the
    // directions its replay will produce.
    StickStep step = stickStepOf(raw);
    if (mode_ == Mode::Recording) {
        if (tape_.stick.size() < kMaxReplayFrames) tape_.stick.push_back(step);
    } else if (mode_ == Mode::Playing) {
        if (stickAt_ < tape_.stick.size()) {
            // One entry is used per call, not per frame, so a replay stays in step as long as it
            // calls steer as often as the recording did.
            step = tape_.stick[stickAt_++];
        } else {
            step = {};
            // The first fault is kept, being the one nearest the cause.
            if (fault_.empty()) fault_ = "the replay's stick ran out before its match ended";
        }
    }
    return directionOf(step);
}

bool MatchTape::allow(platform::World& world, ReplayPress press) {
    if (mode_ == Mode::Playing) return dispatching_;
    // The frame index matches the one dispatch looks for: a press in the fifth frame is stored
    // with 4, and in playback frame_ is then 5 and now is 4.
    if (mode_ == Mode::Recording && !tape_.frameTicks.empty() &&
        tape_.events.size() < kMaxReplayEvents)
        tape_.events.push_back({static_cast<uint32_t>(tape_.frameTicks.size() - 1), press,
                                !world.atInputPoint()});
    return true;
}

void MatchTape::matchEnded(platform::World& /*world*/) {
    if (mode_ == Mode::Playing) {
        if (frame_ < tape_.frameTicks.size() && fault_.empty())
            fault_ = "the replay's match ended before its last frame";
        // Played and not Idle: live_ and scratch_ stay in place until leaveReplay.
        mode_ = Mode::Played;
        return;
    }
    if (mode_ != Mode::Recording) return;
    mode_ = Mode::Idle;
    if (tape_.frameTicks.empty() || tooLong_) return;
    // Replaces the previous recording only here, so an abandoned or overlong match leaves the last
    // kept one intact.
    latest_ = std::move(tape_);
    tape_ = {};
    ++recorded_;
}

}  // namespace game
