/*
 * Evaluates the easing curves, with a small table that spares working out the two costly ones
 * again for a recently seen fraction.
 */
#include "platform/core/easing.h"

#include <cstring>

#include "platform/core/math.h"
#include "platform/core/portable_math.h"

namespace platform {

float evaluateEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::Spring: {
            t = clamp01(t);
            float s = static_cast<float>(portable::sin(kPi * t * (0.2f + 2.5f * t * t * t))) *
                          static_cast<float>(portable::pow(1.0f - t, 2.2f)) +
                      t;
            return s * (1.0f + 1.2f * (1.0f - t));
        }
        // Dips below zero before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
        case Ease::InBack:
            return t * t * (2.70158f * t - 1.70158f);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * (2.70158f * u + 1.70158f) + 1.0f;
        }
        // Ends just short of 1: t = 1 gives 1 - 1/1024.
        case Ease::OutExpo:
            return 1.0f - static_cast<float>(portable::exp2(-10.0f * t));
    }
    return t;
}

float EaseMemo::operator()(Ease ease, float t) {
    // The cheap curves cost less than a look.
    if (ease != Ease::OutExpo && ease != Ease::Spring) return evaluateEase(ease, t);
    uint32_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    // The shift leaves 7 bits, an index from 0 to 127, and the xor puts the two curves for one t
    // in different entries.
    Entry& e = entries_[((bits * 0x9E3779B1u) >> 25) ^ (ease == Ease::Spring)];
    if (!e.filled || e.bits != bits || e.ease != ease) e = {bits, ease, true, evaluateEase(ease, t)};
    return e.value;
}

}  // namespace platform
