#include "app/pilot_hands.h"

#include <cmath>
#include <numbers>

namespace app {

void PilotHands::reset() {
    first_ = count_ = 0;
    held_ = {};
    errorUntil_ = -1;
}

platform::Vec2 PilotHands::steer(platform::Vec2 decided, double now) {
    if (count_ == pending_.size()) {
        first_ = (first_ + 1) % pending_.size();
        --count_;
    }
    pending_[(first_ + count_++) % pending_.size()] = {
        now + random_.range(kReactionMin, kReactionMax), decided};
    // The latest decision whose time has come is acted on, and everything
    // decided before it is forgotten: a jittered delay never replays an
    // older look after a newer one.
    for (size_t k = count_; k-- > 0;) {
        const Decision& d = pending_[(first_ + k) % pending_.size()];
        if (d.due > now) continue;
        held_ = d.heading;
        first_ = (first_ + k + 1) % pending_.size();
        count_ -= k + 1;
        break;
    }
    if (now >= errorUntil_) {
        const float degrees = random_.range(-kErrorDegrees, kErrorDegrees);
        error_ = degrees * std::numbers::pi_v<float> / 180;
        errorUntil_ = now + random_.range(kErrorHoldMin, kErrorHoldMax);
    }
    const float c = std::cos(error_), s = std::sin(error_);
    return {held_.x * c - held_.y * s, held_.x * s + held_.y * c};
}

}  // namespace app
