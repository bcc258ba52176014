#include "game/spinners/player_marker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/portable_math.h"
#include "platform/core/world.h"

namespace game {

float markerDiameter(const PlayerMarker& marker, float bodyScale) {
    return std::max(marker.minDiameter, marker.bodyDiameter * bodyScale * marker.bodyDiameters);
}

void PlayerMarker::update() {
    const platform::GameObject* body = gameObject().parent();
    if (!body) return;
    const float bodyScale = std::fabs(body->transform().lossyScale().x);
    if (bodyScale <= 0) return;
    // Unscaled time: the mark keeps breathing on the pause popup, where the
    // player looks for their body before going on.
    const double phase = world().time().unscaledTime / pulseSeconds;
    const float swell =
        1 + pulse * static_cast<float>(platform::portable::sin(2 * platform::kPi * (phase - std::floor(phase))));
    const float s = markerDiameter(*this, bodyScale) * swell / bodyScale;
    transform().setLocalScale({s, s, 1});
}

}  // namespace game
