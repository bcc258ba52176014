// How big a match is: the roster, the field of pickups and the arena. The
// game always plays the defaults from ingame_config.h; benchmarks build
// larger matches to see how the cost of a step grows with the counts.
#pragma once

#include <cmath>

#include "platform/core/math.h"
#include "scenes/ingame_config.h"

namespace game::ingame {

struct MatchSize {
    int bots = kBotCount;
    int foodDots = kFoodDotCount;
    int coins = kCoinCount;
    int boostersPerKind = kBoostersPerKind;
    int droppedDotPrewarm = kDroppedDotPrewarm;
    platform::Vec2 arenaMin = kArenaMin;
    platform::Vec2 arenaMax = kArenaMax;

    // `factor` times every count of the default match. With keepDensity the
    // arena grows by sqrt(factor) a side, so each body has as much room as in
    // the game; without, they all crowd into the default arena.
    static MatchSize scaled(int factor, bool keepDensity) {
        MatchSize s;
        s.bots *= factor;
        s.foodDots *= factor;
        s.coins *= factor;
        s.boostersPerKind *= factor;
        s.droppedDotPrewarm *= factor;
        if (keepDensity) {
            const float side = std::sqrt(static_cast<float>(factor));
            s.arenaMin = kArenaMin * side;
            s.arenaMax = kArenaMax * side;
        }
        return s;
    }
};

}  // namespace game::ingame
