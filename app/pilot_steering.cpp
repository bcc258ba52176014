#include "app/pilot_steering.h"

#include "game/input/virtualjoystick.h"
#include "platform/core/game_object.h"
#include "platform/core/portable_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {
namespace {

using platform::Vec2;

// How close (in world units, edge to edge, plus the threat's own radius) a
// heavier body may come before the pilot turns away from it.
constexpr float kDangerGap = 3.5f;
// Eating a body is worth five dots.
constexpr float kBodyWorth = 5;
// A held target is kept unless another scores this much better.
constexpr float kSwitchMargin = 1.5f;

float score(float worth, float distance) {
    return worth / (distance + 1.0f);
}

// How near a body that outweighs half of the main body may be for a split.
constexpr float kSplitCaution = 8;
// Match seconds before a new player first presses the split button.
constexpr double kHumanFirstSplitSeconds = 60;

// Away from the heavier bodies whose gap to mine is within `dangerGap` plus
// their own radius, the nearer the stronger; zero when none is.
Vec2 threatPush(const ArenaSight& sight, float dangerGap = kDangerGap) {
    const SeenBody& me = sight.me;
    const int myMass = std::max(me.mass, 0);
    Vec2 flee;
    for (const SeenBody& b : sight.others) {
        if (b.mine || b.mass <= myMass) continue;
        Vec2 away = me.center - b.center;
        float gap = away.length() - me.radius - b.radius;
        if (gap > dangerGap + b.radius) continue;
        flee += away.normalized() * (1.0f / std::max(gap, 0.25f));
    }
    return flee;
}

}  // namespace

bool safeToSplit(const ArenaSight& sight) {
    if (!sight.seesMe) return false;
    const int half = std::max(sight.me.mass, 0) / 2;
    for (const SeenBody& b : sight.others)
        if (!b.mine && b.mass > half &&
            (b.center - sight.me.center).length() - b.radius < kSplitCaution)
            return false;
    return true;
}

Vec2 stickFor(Vec2 heading) {
    float m = std::max(std::fabs(heading.x), std::fabs(heading.y));
    return m > 1e-6f ? heading * (game::Virtualjoystick::kMaxDirectionLength / m) : Vec2{};
}

Vec2 fleeHeading(const ArenaSight& sight) {
    if (!sight.seesMe) return {};
    const SeenBody& me = sight.me;
    // Every heavier body counts, however far.
    Vec2 flee = threatPush(sight, std::numeric_limits<float>::infinity());
    if (flee.lengthSquared() == 0) return {};
    // Walls push too, twice as hard as a body at the same gap: running from
    // the threats alone drives the body into the edge or a corner, where it
    // is pinned and caught.
    for (const SeenWall& w : sight.walls) {
        Vec2 nearest{std::clamp(me.center.x, w.min.x, w.max.x),
                     std::clamp(me.center.y, w.min.y, w.max.y)};
        Vec2 off = me.center - nearest;
        float gap = off.length() - me.radius;
        if (off.lengthSquared() > 0) flee += off.normalized() * (2.0f / std::max(gap, 0.25f));
    }
    return flee.lengthSquared() > 0 ? flee.normalized() : Vec2{};
}

namespace {

// Running from `flee` along the nearest food keeps the flight worth something.
Vec2 fleeAlongFood(const ArenaSight& sight, Vec2 flee) {
    Vec2 bestFood;
    float best = 0;
    for (const SeenPickup& p : sight.pickups) {
        Vec2 to = p.center - sight.me.center;
        float s = score(p.worth, to.length());
        if (s > best && (to.x * flee.x + to.y * flee.y) > 0) {
            best = s;
            bestFood = to.normalized();
        }
    }
    return (flee.normalized() + bestFood * 0.8f).normalized();
}

// Toward the most worthwhile thing in reach, or roaming with nothing in sight.
Vec2 forage(const ArenaSight& sight, SteeringMemory& memory, float dt) {
    const SeenBody& me = sight.me;
    const int myMass = std::max(me.mass, 0);
    // Handles compared by identity: what is in sight was seen alive this
    // frame, and a handle that is gone matches no live one.
    const bool holding = memory.target.alive();
    float heldScore = 0;
    Vec2 heldAt;
    float bestScore = 0;
    Vec2 bestAt;
    const platform::Ref<platform::GameObject>* best = nullptr;
    auto consider = [&](const platform::Ref<platform::GameObject>& o, Vec2 at, float worth) {
        float s = score(worth, (at - me.center).length());
        if (holding && o == memory.target) {
            heldScore = s;
            heldAt = at;
        }
        if (s > bestScore) {
            bestScore = s;
            bestAt = at;
            best = &o;
        }
    };
    for (const SeenBody& b : sight.others)
        if (!b.mine && b.mass >= 0 && b.mass < myMass) consider(b.object, b.center, kBodyWorth);
    for (const SeenPickup& p : sight.pickups)
        consider(p.object, p.center, p.worth);

    if (heldScore > 0 && heldScore * kSwitchMargin >= bestScore) {
        memory.stuckSeconds = 0;
        return (heldAt - me.center).normalized();
    }
    if (bestScore > 0) {
        memory.target = *best;
        memory.stuckSeconds = 0;
        return (bestAt - me.center).normalized();
    }

    // Nothing in sight: roam, and turn when the body has stopped moving (an
    // arena wall).
    memory.target.reset();
    if ((me.center - memory.lastPosition).length() < 0.01f)
        memory.stuckSeconds += dt;
    else
        memory.stuckSeconds = 0;
    memory.lastPosition = me.center;
    if (memory.stuckSeconds > 0.5f) {
        // A little over a right angle, so roaming does not retrace a square.
        double sd, cd;
        platform::portable::sinCos(1.9f, sd, cd);
        const float c = static_cast<float>(cd), s = static_cast<float>(sd);
        Vec2 h = memory.roamHeading;
        memory.roamHeading = Vec2{h.x * c - h.y * s, h.x * s + h.y * c}.normalized();
        memory.stuckSeconds = 0;
    }
    return memory.roamHeading;
}

}  // namespace

Vec2 headingFor(PilotModel model, const ArenaSight& sight, SteeringMemory& memory, float dt) {
    if (!sight.seesMe || model == PilotModel::Idle) {
        memory.target.reset();
        return {};
    }
    switch (model) {
        case PilotModel::FleeOnly:
            return fleeHeading(sight);
        case PilotModel::Greedy:
            return forage(sight, memory, dt);
        case PilotModel::Human:
            // Runs from whatever heavier body it sees, as the flee-only
            // player does; with none in sight it goes for what it can eat.
            if (Vec2 flee = fleeHeading(sight); flee.lengthSquared() > 0) {
                memory.target.reset();
                return flee;
            }
            return forage(sight, memory, dt);
        case PilotModel::Good:
        case PilotModel::Idle:
            break;
    }
    if (Vec2 flee = threatPush(sight); flee.lengthSquared() > 0) {
        memory.target.reset();
        return fleeAlongFood(sight, flee);
    }
    return forage(sight, memory, dt);
}

bool wantsToSplit(PilotModel model, const ArenaSight& sight, double matchSeconds) {
    switch (model) {
        case PilotModel::Good:
            return safeToSplit(sight);
        case PilotModel::Human:
            // A new player leaves the split button alone while learning to steer.
            return matchSeconds >= kHumanFirstSplitSeconds && safeToSplit(sight);
        case PilotModel::Greedy:
            return sight.seesMe;
        case PilotModel::FleeOnly:
        case PilotModel::Idle:
            return false;
    }
    return false;
}

}  // namespace app
