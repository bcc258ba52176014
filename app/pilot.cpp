/*
 * Plays the game one frame at a time through act: it notes a scene change, lifts a finger that is
 * due, looks at the buttons afresh, updates how long each has stood still, then takes the match or
 * the menu branch. Both branches press with one finger, which startTap puts down and moveFinger
 * lifts on a later frame, so taps never overlap. Buttons are picked by steady, which relies on the
 * sight and the steadiness list having been refreshed, in that order, in the same frame.
 */
#include "app/pilot.h"

#include "game/frontend/scene_names.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"

namespace app {
namespace {

constexpr int kFinger = 0;
// Frames between a finger's press and its release: a short, real tap.
constexpr int kPressFrames = 3;
constexpr double kPauseRetrySeconds = 3;

// Paths come lowercased from lookAtButtons, so a key must be lowercase too; it may match anywhere
// in the path.
bool mentions(const SeenButton& b, const char* key) {
    return b.path.find(key) != std::string::npos;
}

}  // namespace

Pilot::Pilot(std::optional<MatchMode> mode, PilotModel model, PilotSettings settings)
    : mode_(mode), model_(model), settings_(std::move(settings)) {
    hands_.seed(settings_.handsSeed);
    watched_.reserve(buttons_.slots.capacity());
    watchedNext_.reserve(buttons_.slots.capacity());
}

// The match count, the next tap time and stickHeld_ outlive the scene; the last lets act release
// the stick after a match.
void Pilot::noticeScene(platform::World& world, double now) {
    if (world.sceneName() == scene_) return;
    scene_ = world.sceneName();
    sceneSince_ = now;
    quitting_ = false;
    resultSince_ = -1;
    offerAcceptedAt_ = -1;
    typeAfterTap_ = false;
    steering_ = {};
    hands_.reset();
    watched_.clear();
    // A finger on a button of the scene that just went lifts off nothing.
    pressing_ = false;
}

// Keeps watched_ in the order of buttons_.buttons(), since steady pairs the two by index. A button
// that vanished for a frame or moved a whole unit since the last one starts again at 1.
void Pilot::trackSteadiness() {
    watchedNext_.clear();
    for (const SeenButton& b : buttons_.buttons()) {
        Watched w{b.button, b.at, 1};
        for (const Watched& old : watched_)
            if (old.button == b.button && (old.at - b.at).length() < 1.0f)
                w.frames = old.frames + 1;
        watchedNext_.push_back(w);
    }
    watched_.swap(watchedNext_);
}

// With steadyFrames at 20, a button first seen in frame 1 qualifies in frame 20. The pointer is
// good for this frame only, as the next look refills the entries in place.
const SeenButton* Pilot::steady(std::initializer_list<const char*> keys) const {
    const std::span<const SeenButton> buttons = buttons_.buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (watched_[i].frames < settings_.steadyFrames) continue;
        for (const char* k : keys)
            if (mentions(buttons[i], k)) return &buttons[i];
    }
    return nullptr;
}

void Pilot::startTap(platform::World& world, platform::Vec2 at, const std::string& what,
                     double now) {
    platform::log::systemDebug("pilot: tap {} at ({:.0f}, {:.0f}), game time {:.2f}", what, at.x,
                               at.y, now);
    platform::eventSystemOf(world).pointerDown(world, kFinger, at);
    pressing_ = true;
    pressFrames_ = 0;
    pressAt_ = at;
    // Holds only if a scene change drops the press; otherwise moveFinger restarts the wait at the
    // release.
    nextTapAt_ = now + settings_.secondsBetweenTaps;
    ++taps_;
}

bool Pilot::tapButton(platform::World& world, const SeenButton* button, double now) {
    if (!button) return false;
    startTap(world, button->at, button->path, now);
    return true;
}

// Runs before the branches in act, so a press made in frame N is released in frame N+3.
void Pilot::moveFinger(platform::World& world, double now) {
    if (!pressing_ || ++pressFrames_ < kPressFrames) return;
    auto& events = platform::eventSystemOf(world);
    events.pointerUp(world, kFinger, pressAt_);
    pressing_ = false;
    nextTapAt_ = now + settings_.secondsBetweenTaps;
    if (typeAfterTap_) {
        typeAfterTap_ = false;
        if (events.wantsTextInput()) {
            events.textInput(settings_.playerName);
            events.submit();
        }
    }
}

void Pilot::holdStick(platform::World& world, platform::Vec2 stick) {
    auto& input = platform::inputOf(world);
    input.setAxis("Horizontal", stick.x);
    input.setAxis("Vertical", stick.y);
    stickHeld_ = stick.x != 0 || stick.y != 0;
}

void Pilot::act(platform::World& world) {
    const double now = world.time().unscaledTime;
    noticeScene(world, now);
    moveFinger(world, now);
    lookAtButtons(world, buttons_);
    trackSteadiness();
    if (scene_ == game::kInGameScene) {
        actInMatch(world, now);
    } else {
        if (stickHeld_) holdStick(world, {});
        actInMenu(world, now);
    }
}

void Pilot::actInMenu(platform::World& world, double now) {
    if (!fingerFree(now)) return;
    auto tap = [&](const SeenButton* b) { return tapButton(world, b, now); };

    // Popups first: they sit over the page and take its presses.
    if (const SeenButton* yes = steady({"videooffer/panel/yes"})) {
        // Accepts once per scene: accepted at 10 s, an offer still showing is declined once 14 s
        // has passed.
        if (offerAcceptedAt_ < 0) {
            offerAcceptedAt_ = now;
            tap(yes);
            return;
        }
    }
    if (offerAcceptedAt_ >= 0 && now - offerAcceptedAt_ > settings_.offerWaitSeconds)
        if (tap(steady({"videooffer/panel/no"}))) return;
    if (tap(steady({"startpage/conquer"}))) return;
    if (tap(steady({"shop/back"}))) return;

    platform::Vec2 fieldAt;
    if (platform::InputField* field = visibleTextField(world, buttons_, fieldAt);
        field && field->text.empty()) {
        startTap(world, fieldAt, "the name field", now);
        typeAfterTap_ = true;
        return;
    }

    // With no mode set the matches alternate, online first: counts 0, 1, 2 give online, AI,
    // online.
    const bool ai = mode_ ? *mode_ == MatchMode::Ai : matchesStarted_ % 2 == 1;
    const SeenButton* play = ai ? steady({"mainmenu/playai"}) : steady({"mainmenu/playonline"});
    if (tap(play)) ++matchesStarted_;
}

void Pilot::actInMatch(platform::World& world, double now) {
    lookAtArena(world, sight_);
    platform::Vec2 heading = headingFor(model_, sight_, steering_, world.time().unscaledDeltaTime);
    if (model_ == PilotModel::Human) heading = hands_.steer(heading, now);
    // Steering comes before the finger check, so the stick keeps answering during a tap.
    holdStick(world, stickFor(heading));
    if (!fingerFree(now)) return;
    auto tap = [&](const SeenButton* b) { return tapButton(world, b, now); };

    if (const SeenButton* answer =
            quitting_ ? steady({"pausepopup/panel/yes"}) : steady({"pausepopup/panel/no"})) {
        tap(answer);
        return;
    }
    if (const SeenButton* next = steady({"resultpage/panel/play"})) {
        // Reading time runs from when the button is first found steady, and the return below holds
        // back splitting and pausing meanwhile.
        if (resultSince_ < 0) resultSince_ = now;
        if (now - resultSince_ >= settings_.resultReadSeconds) tap(next);
        return;
    }
    if (wantsToSplit(model_, sight_, now - sceneSince_) && tap(steady({"splitbutton"}))) return;
    // A pause press that opened nothing (it met the button mid-animation)
    // is tried again.
    if (quitting_ && now - pauseAskedAt_ > kPauseRetrySeconds) quitting_ = false;
    if (!quitting_ && now - sceneSince_ > settings_.matchPatience)
        if (const SeenButton* pause = steady({"pausebutton"})) {
            quitting_ = true;
            pauseAskedAt_ = now;
            tap(pause);
        }
}

}  // namespace app
