// A recorded match: everything that decides it and nothing else. The match
// is a pure function of how it starts (the random generator, the clock and
// the settings the menus left) and of what the player did in it, so that is
// all a replay keeps:
//
//  - the start: the generator's state and the clock when the match scene
//    loaded, the shared match settings and the player's name;
//  - the frames: how many ticks of 1/60 s each frame of the match ran;
//  - the stick: the direction the main body steered by, one entry for
//    every physics step in which it read the stick;
//  - the presses: split, pause, resume and quit, each at its frame and at
//    its place in that frame (the input point, or an update).
//
// The rules version names the game's rules: a replay plays back only on a
// build whose rules are the same (docs/replays.md says when it changes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/match/match_session.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace game {

// The layout of the bytes (replay_codec.h).
constexpr uint32_t kReplayFormatVersion = 1;
// Raised whenever a change makes the same start and input play differently
// (a rule, a tuning value, the order of work, the float maths): the seeded
// golden reports change with it.
constexpr uint32_t kRulesVersion = 1;

// A frame runs a whole number of these: the window's clock is kept on them
// so that its frames can be played again exactly (Program).
constexpr double kFrameTickSeconds = 1.0 / 60.0;
constexpr int kMaxTicksPerFrame = 15;  // Time::kMaxFrameTime, in ticks

// The stick as the main body reads it: each axis in steps of 1/127 of the
// longest direction (0.2), so that a recorded direction is what the body
// steered by, bit for bit, and a run of equal steps packs into a few bytes.
constexpr int kStickSteps = 127;
constexpr float kStickReach = 0.2f;

struct StickStep {
    int8_t x = 0, y = 0;
    bool operator==(const StickStep&) const = default;
};

enum class ReplayPress : uint8_t { Split = 0, Pause = 1, Resume = 2, Quit = 3 };
constexpr int kReplayPressKinds = 4;

struct ReplayEvent {
    uint32_t frame = 0;       // index into Replay::frameTicks
    ReplayPress press = ReplayPress::Split;
    bool inUpdate = false;    // after the frame's fixed steps, not at its input point
    bool operator==(const ReplayEvent&) const = default;
};

struct ReplayStart {
    uint64_t runSeed = 0;  // the --seed of the run that recorded it, for people
    platform::Random::State random;
    platform::Time clock;
    double accumulator = 0;
    // The shared match state the menus left.
    MatchSettings session;
    std::string playerName;
    bool operator==(const ReplayStart&) const = default;
};

struct Replay {
    uint32_t rulesVersion = kRulesVersion;
    ReplayStart start;
    std::vector<uint8_t> frameTicks;
    std::vector<StickStep> stick;
    std::vector<ReplayEvent> events;
    bool operator==(const Replay&) const = default;

    // Game seconds the recorded frames cover.
    double seconds() const;
};

// Bounds a replay must keep, both as it is recorded and as it is read: a
// match longer than this is not kept.
constexpr size_t kMaxReplayFrames = 60 * 60 * 60 * 2;  // two hours of frames
constexpr size_t kMaxReplayEvents = 100000;
constexpr size_t kMaxPlayerNameBytes = 256;
constexpr int kDesignCount = 30;

}  // namespace game
