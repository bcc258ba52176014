// The pieces of Box2D used directly that the floors of bench_physics_step
// and bench_match_floor share: circles kept in a b2DynamicTree of their own
// (food dots, pickups), bodies in a b2World's broad phase, box queries over
// both with inlined callbacks, and the overlaps of every body listed as
// sorted keys, so that a step's begins and stays are a diff with the last
// step's list; and the nearest circle to a point, as the game's bots look
// for food.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "testkit/rng.h"

namespace bench_floor {

using Rng = spintest::Rng;

struct Circle {
    float x, y, r;
};

inline b2AABB boxAround(float x, float y, float halfX, float halfY) {
    b2AABB box;
    box.lowerBound.Set(x - halfX, y - halfY);
    box.upperBound.Set(x + halfX, y + halfY);
    return box;
}

inline bool circleMeetsBox(float x, float y, float r, const b2AABB& box) {
    const float dx = x - std::clamp(x, box.lowerBound.x, box.upperBound.x);
    const float dy = y - std::clamp(y, box.lowerBound.y, box.upperBound.y);
    return dx * dx + dy * dy <= r * r;
}

// Bodies overlap as the game puts them: the solver never separates them.
struct NoPush : b2ContactListener {
    void PreSolve(b2Contact* contact, const b2Manifold*) override { contact->SetEnabled(false); }
};

// How many bodies of the broad phase meet the box.
inline size_t bodiesIn(const b2BroadPhase& broadPhase, const b2AABB& box) {
    struct Walk {
        const b2BroadPhase* broadPhase;
        b2AABB box;
        size_t hits = 0;
        bool QueryCallback(int32 proxy) {
            const auto* fp = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxy));
            const b2Vec2 p = fp->fixture->GetBody()->GetPosition();
            hits += circleMeetsBox(p.x, p.y, fp->fixture->GetShape()->m_radius, box);
            return true;
        }
    } walk{&broadPhase, box};
    broadPhase.Query(&walk, box);
    return walk.hits;
}

// The circles of the tree that meet the box, kept in `out` as a game would
// use them.
inline size_t circlesIn(const b2DynamicTree& tree, const b2AABB& box,
                        std::vector<const Circle*>& out) {
    out.clear();
    struct Walk {
        const b2DynamicTree* tree;
        b2AABB box;
        std::vector<const Circle*>* out;
        bool QueryCallback(int32 proxy) {
            const auto* c = static_cast<const Circle*>(tree->GetUserData(proxy));
            if (circleMeetsBox(c->x, c->y, c->r, box)) out->push_back(c);
            return true;
        }
    } walk{&tree, box, &out};
    tree.Query(&walk, box);
    return out.size();
}

// The game's food question: of the circles that meet the box of half sides
// (halfX, halfY) around `from`, the one whose centre lies nearest to it,
// nearer than the box's half width; of equally near ones the first in
// memory. Asked as a tree user would, with boxes that double from a
// couple of units until one holds an answer no circle outside it could
// beat (its centre within the box's inner circle) or the whole box is read.
inline const Circle* nearestIn(const b2DynamicTree& tree, b2Vec2 from, float halfX, float halfY) {
    const b2AABB whole = boxAround(from.x, from.y, halfX, halfY);
    struct Walk {
        const b2DynamicTree* tree;
        b2AABB whole;
        b2Vec2 from;
        float bestD2;  // at first the limit: nearer than the box's half width
        const Circle* best = nullptr;
        bool QueryCallback(int32 proxy) {
            const auto* c = static_cast<const Circle*>(tree->GetUserData(proxy));
            const float dx = c->x - from.x, dy = c->y - from.y, d2 = dx * dx + dy * dy;
            if (d2 > bestD2 || (d2 == bestD2 && (!best || best < c))) return true;
            if (circleMeetsBox(c->x, c->y, c->r, whole)) {
                best = c;
                bestD2 = d2;
            }
            return true;
        }
    } walk{&tree, whole, from, halfX * halfX};
    for (float reach = 2;; reach *= 2) {
        const float rx = std::min(reach, halfX), ry = std::min(reach, halfY);
        tree.Query(&walk, boxAround(from.x, from.y, rx, ry));
        const float inner = std::min(rx, ry);
        if ((walk.best && walk.bestD2 <= inner * inner) || (rx >= halfX && ry >= halfY))
            return walk.best;
    }
}

constexpr uint64_t kBodyPairBit = 0x80000000u;

// Adds the overlaps of body `index`, a circle of `radius` at `at`, to `out`
// as (index << 32 | other): a circle's position in `circles`, or another
// body's index (its user data) with kBodyPairBit set, reached with
// `bodyReach` in place of the radius. A pair of bodies is listed once, by
// the lower index.
inline void addOverlaps(const b2DynamicTree& tree, const std::vector<Circle>& circles,
                        const b2BroadPhase& broadPhase, int index, b2Vec2 at, float radius,
                        float bodyReach, std::vector<uint64_t>& out) {
    const uint64_t self = uint64_t(index) << 32;
    struct CircleWalk {
        const b2DynamicTree* tree;
        const Circle* first;
        uint64_t self;
        float x, y, r;
        std::vector<uint64_t>* out;
        bool QueryCallback(int32 proxy) {
            const auto* c = static_cast<const Circle*>(tree->GetUserData(proxy));
            const float dx = c->x - x, dy = c->y - y, rr = c->r + r;
            if (dx * dx + dy * dy <= rr * rr) out->push_back(self | uint64_t(c - first));
            return true;
        }
    } circleWalk{&tree, circles.data(), self, at.x, at.y, radius, &out};
    tree.Query(&circleWalk, boxAround(at.x, at.y, radius, radius));

    struct BodyWalk {
        const b2BroadPhase* broadPhase;
        uint64_t self;
        int index;
        float x, y, reach;
        std::vector<uint64_t>* out;
        bool QueryCallback(int32 proxy) {
            const auto* fp = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxy));
            b2Body* b = fp->fixture->GetBody();
            const int other = int(b->GetUserData().pointer);
            if (other <= index) return true;  // found from the other side
            const b2Vec2 q = b->GetPosition();
            const float dx = q.x - x, dy = q.y - y;
            const float rr = reach + fp->fixture->GetShape()->m_radius;
            if (dx * dx + dy * dy <= rr * rr) out->push_back(self | kBodyPairBit | uint64_t(other));
            return true;
        }
    } bodyWalk{&broadPhase, self, index, at.x, at.y, bodyReach, &out};
    broadPhase.Query(&bodyWalk, boxAround(at.x, at.y, bodyReach, bodyReach));
}

}  // namespace bench_floor
