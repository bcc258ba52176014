// The easing curves of the tween service. Each maps the elapsed fraction t
// of a tween (0..1) to the fraction of the way from start to end.
//
// EaseMemo keeps the last values of the costly curves. Tweens that start on
// a fixed step advance by the same steps, so a crowded match eases some two
// thousand fades a step at a few dozen fractions, and OutExpo's power of two
// is a chain of seventeen divisions that no processor overlaps.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

enum class Ease { Linear, Spring, InBack, OutBack, OutExpo };

float evaluateEase(Ease ease, float t);

class EaseMemo {
  public:
    // evaluateEase(ease, t), bit for bit.
    float operator()(Ease ease, float t);

  private:
    struct Entry {
        uint32_t bits = 0;  // of t
        Ease ease = Ease::Linear;
        bool filled = false;
        float value = 0;
    };
    std::array<Entry, 128> entries_{};
};

}  // namespace platform
