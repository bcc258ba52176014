// The hands of a new player: what they decide from the screen reaches the
// stick a quarter of a second later, and a little off. A person sees a
// body move, understands it and moves a thumb, about 250 ms in all, and
// not the same every time; their thumb holds a direction a few degrees
// wide of the one they mean and corrects it now and then. The delay and
// the error come from a generator of their own, seeded from the run's
// seed, so a run replays and the game's own draws are untouched.
#pragma once

#include <array>

#include "platform/core/math.h"
#include "platform/core/random.h"

namespace app {

class PilotHands {
  public:
    // The reaction time drawn for each decision, seconds, both ends included.
    static constexpr float kReactionMin = 0.18f, kReactionMax = 0.32f;
    // How far off the held direction is (either way) and how long an error
    // is held before the thumb corrects it to a new one.
    static constexpr float kErrorDegrees = 20.0f;
    static constexpr float kErrorHoldMin = 0.3f, kErrorHoldMax = 0.6f;

    void seed(uint64_t seed) { random_.setSeed(seed); }
    // Forgets what was decided and not yet done (a new scene).
    void reset();
    // `decided` is the heading chosen from this frame's screen (length 1,
    // or zero to let go); the answer is what the stick holds now.
    platform::Vec2 steer(platform::Vec2 decided, double now);

  private:
    struct Decision {
        double due = 0;
        platform::Vec2 heading;
    };
    // A second of decisions at 60 frames a second, more than a reaction
    // keeps waiting; when full, the oldest go.
    std::array<Decision, 64> pending_{};
    size_t first_ = 0, count_ = 0;
    platform::Vec2 held_;
    float error_ = 0;  // radians
    double errorUntil_ = -1;
    platform::Random random_;
};

}  // namespace app
