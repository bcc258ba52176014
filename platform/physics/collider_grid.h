// The physics layer's own broad-phase: a spatial hash of circles, one entry
// per collider slot, that answers "which circles lie near this box".
//
// Box queries and trigger overlaps both run on it instead of on Box2D's
// tree. The game asks for boxes that hold hundreds of food dots (a bot's food
// square is 56 units wide), and walking Box2D's tree cost three to four times
// what walking these cells costs per result (docs/physics.md has the
// numbers). Circles are filed by their centre in square cells; a circle wider
// than half a cell goes on a separate short list that every search walks, so
// a search only has to widen its box by half a cell.
//
// Each cell's circles are also chained by layer, so that a search for a few
// layers among many (are there bodies on this spot, amid a field of food
// dots?) reads only the circles on those layers. A crowded arena holds many
// times more dots than bodies; without it such a search grew with them all.
//
// Slots are the collider table's indices; the grid keeps no order of its
// own, so callers that need one sort by slot. Nothing here allocates except
// adding slots beyond the capacity reached so far.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/clearance_map.h"

namespace platform::physics_detail {

// What a search reads, packed: searches visit circles in no order the memory
// likes, so every byte left out is a cache line less.
struct GridCircle {
    float x = 0, y = 0, r = 0;
    uint32_t layerBit = 0;  // 0 while not filed
    int32_t cellX = 0, cellY = 0;
    int32_t next = -1;
    int32_t layerNext = -1;  // in the chain of its cell and layer
};

class ColliderGrid {
  public:
    static constexpr float kCellSize = 4.0f;
    // Circles up to this radius are filed in cells.
    static constexpr float kCellReach = kCellSize / 2;
    // A cell visit costs about as much as reading this many circles in a row.
    // bench_physics_step cannot tell 4 from 8; a view of the screen (some 50
    // cells over 400 circles, a tenth of them in sight) is a third cheaper
    // walked by cells, and at 8 it was read in full.
    static constexpr int64_t kCellsPerCircleRead = 4;

    ColliderGrid();

    size_t slotCount() const { return circles_.size(); }
    // Appends an unfiled slot; returns its index.
    int32_t addSlot();
    // Files the slot's circle at a new place (or the same place: cheap).
    void place(int32_t slot, Vec2 centre, float radius, uint32_t layerBit);
    void unfile(int32_t slot);
    bool filed(int32_t slot) const { return links_[slot].bucket >= 0; }
    const GridCircle& circle(int32_t slot) const { return circles_[slot]; }

    // Whether any filed circle on `mask` overlaps the box (centre, full
    // size), where the clearance map is sure of it; counts the question,
    // and builds the map once the same kind of question comes often.
    ClearanceMap::Answer askClearance(Vec2 center, Vec2 size, uint32_t mask) {
        // Inline: a crowded step asks some twenty thousand times.
        const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
        if (clearance_.answers(half, mask)) return answerAt(center, half);
        return askClearanceFirst(half, center, mask);
    }
    // askClearance of each place draw() gives, in turn, until one is clear
    // or `tries` were asked; a place the raster is unsure of is touched if
    // touchedWhereUnsure(place) says so. The last place asked. Whether the
    // raster stands for the question is known after the first: a respawn
    // asks a dozen places or more.
    template <class Draw, class Exact>
    Vec2 firstClear(Vec2 size, uint32_t mask, int tries, Draw&& draw, Exact&& touchedWhereUnsure);
    // Called before each step's sync.
    void newStep() { clearance_.newStep(); }

    // Moves slot `from` to the lower index `to` (compaction of the table);
    // call relinkAll once the moves are done.
    void moveSlot(int32_t from, int32_t to) {
        circles_[to] = circles_[from];
        links_[to] = links_[from];
    }
    void truncate(size_t count) {
        circles_.resize(count);
        links_.resize(count);
    }
    void relinkAll();

    // Calls fn(slot, circle) for every filed circle that may overlap the box
    // [lo, hi]; the caller makes the exact test. Each circle is seen once.
    template <class Fn>
    void forEachNear(Vec2 lo, Vec2 hi, Fn&& fn) const {
        findNear(lo, hi, [&](int32_t s, const GridCircle& c) {
            fn(s, c);
            return false;
        });
    }
    // The circles in cells that may overlap the box (forEachWide offers the
    // others), read whichever way reads fewer: all layers of each cell at
    // once, the box widened by half a cell, or layer by layer, each layer's
    // box widened only as far as its widest circle in cells reaches. A body
    // among dense food dots reads the dots of the few cells its circle
    // touches; one in a sparse field reads each cell once.
    template <class Fn>
    void forEachInCells(Vec2 lo, Vec2 hi, Fn&& fn) const;
    template <class Fn>
    void forEachWide(Fn&& fn) const {
        for (int32_t s = heads_.back(); s >= 0; s = circles_[s].next)
            fn(s, circles_[s]);
    }
    int32_t wideCount() const { return filedCount_ - cellFiledCount_; }
    // The same visit, stopped as soon as fn returns true; whether it did.
    template <class Fn>
    bool findNear(Vec2 lo, Vec2 hi, Fn&& fn) const;
    // As findNear, but fn may be spared circles that are on no layer of
    // `mask`: they are skipped by layer where that reads fewer circles.
    template <class Fn>
    bool findNearOnLayers(Vec2 lo, Vec2 hi, uint32_t mask, Fn&& fn) const;
    // The circles on the layers of `mask` that findNearOnLayers would offer,
    // nearest cells first: the wide ones, then the cell holding `from` and
    // the rings of cells around it. Before each ring after the first,
    // far(d) hears that every centre left to visit lies at least d from
    // `from`, and ends the visit by returning true; before each cell, that
    // every centre in it does, and passes over the cell by returning true.
    // far must be a plain test of d: a ring's nearest side is often a
    // cell's width nearer than its other cells, whose chains then go unread.
    template <class Fn, class Far>
    void forEachOutward(Vec2 from, Vec2 lo, Vec2 hi, uint32_t mask, Fn&& fn, Far&& far) const;

  private:
    // Row-major with wrap-around, so that a row of cells reads consecutive
    // heads; cells a wrap apart share a bucket and are told apart by their
    // coordinates.
    int32_t bucketOf(int32_t cx, int32_t cy) const {
        return int32_t((uint32_t(cy) * rowWidth_ + uint32_t(cx)) & bucketMask_);
    }
    // Each layer's cells start at another place of the same table.
    int32_t layerBucketOf(int32_t cx, int32_t cy, int layer) const {
        return int32_t((uint32_t(cy) * rowWidth_ + uint32_t(cx) + uint32_t(layer) * 2654435761u) &
                       bucketMask_);
    }
    void link(int32_t slot);
    void unlink(int32_t slot);
    void setBucketCount(uint32_t buckets);
    void growBuckets();
    void buildClearance();
    ClearanceMap::Answer askClearanceFirst(Vec2 half, Vec2 center, uint32_t mask);
    ClearanceMap::Answer answerAt(Vec2 center, Vec2 half) const;

    struct Link {
        int32_t prev = -1;
        int32_t bucket = -1;  // -1: not filed (the collider takes part in nothing)
        int32_t layerPrev = -1;
        int32_t layerBucket = -1;  // -1: wide or not filed
    };
    std::vector<GridCircle> circles_;
    std::vector<Link> links_;
    std::vector<int32_t> heads_;       // one per bucket, then the list of wide circles
    std::vector<int32_t> layerHeads_;  // one per bucket: chains of one cell and layer
    int32_t layerCounts_[32] = {};     // circles filed in cells, per layer
    // The layers with a circle in cells, lowest first: the pair search reads
    // them for every body of every step, where a match fills a handful.
    uint32_t filledLayers_ = 0;
    // The largest radius of a circle filed in cells on each layer since the
    // last relinkAll: never below any such circle's.
    float layerReach_[32] = {};
    void reachAtLeast(float radius, uint32_t layerBit) {
        float& reach = layerReach_[__builtin_ctz(layerBit)];
        reach = std::max(reach, std::fabs(radius));
    }
    // The cells holding circles since the last relinkAll lie within these:
    // how many circles a cell holds on average, per layer.
    int32_t extentLo_[2] = {INT32_MAX, INT32_MAX}, extentHi_[2] = {INT32_MIN, INT32_MIN};
    ClearanceMap clearance_;  // kept up to date by place, unfile and relinkAll
    int32_t filedCount_ = 0;
    int32_t cellFiledCount_ = 0;  // of them in cells, not wide
    uint32_t bucketMask_ = 0;
    uint32_t rowWidth_ = 0;
};

// The exact test of every box query: whether the circle reaches into the
// box [lo, hi].
inline bool boxTouchesCircle(Vec2 lo, Vec2 hi, const GridCircle& c) {
    const float dx = c.x - std::clamp(c.x, lo.x, hi.x);
    const float dy = c.y - std::clamp(c.y, lo.y, hi.y);
    return dx * dx + dy * dy <= c.r * c.r;
}

inline ClearanceMap::Answer ColliderGrid::answerAt(Vec2 center, Vec2 half) const {
    const ClearanceMap::Look look = clearance_.at(center);
    if (look.answer != ClearanceMap::Answer::TestThese) return look.answer;
    // The box as the grid's own search makes it.
    const Vec2 lo = center - half, hi = center + half;
    const bool touched = boxTouchesCircle(lo, hi, circles_[look.first]) ||
                         (look.second >= 0 && boxTouchesCircle(lo, hi, circles_[look.second]));
    return touched ? ClearanceMap::Answer::Touched : ClearanceMap::Answer::Clear;
}

template <class Draw, class Exact>
Vec2 ColliderGrid::firstClear(Vec2 size, uint32_t mask, int tries, Draw&& draw,
                              Exact&& touchedWhereUnsure) {
    using Answer = ClearanceMap::Answer;
    const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    Vec2 place{};
    bool stands = false;
    for (int i = 0; i < tries; ++i) {
        place = draw();
        // What askClearance does, with the kind of question compared only
        // until the raster stands for it (nothing in the run changes that).
        Answer answer;
        if (stands) {
            clearance_.countAsk();
            answer = answerAt(place, half);
        } else if (clearance_.answers(half, mask)) {
            stands = true;
            answer = answerAt(place, half);
        } else {
            answer = askClearanceFirst(half, place, mask);
        }
        if (answer == Answer::Clear) break;
        if (answer != Answer::Touched && !touchedWhereUnsure(place)) break;
    }
    return place;
}

// The cell of side `cellSize` a coordinate falls in. Far-off and non-finite
// coordinates land in the outermost cells instead of overflowing the cast; the exact tests
// of the callers still hold there. Rounded down by hand: std::floor is a
// call into the maths library on a baseline x86-64 build, and this runs
// twice for every search and every move.
inline int32_t cellCoordOf(float v, float cellSize) {
    float c = v / cellSize;
    if (!(c > -1e6f)) c = -1e6f;
    if (!(c < 1e6f)) c = 1e6f;
    const int32_t toZero = static_cast<int32_t>(c);
    return toZero - (static_cast<float>(toZero) > c);
}
inline int32_t cellCoord(float v) {
    return cellCoordOf(v, ColliderGrid::kCellSize);
}

template <class Fn>
bool ColliderGrid::findNear(Vec2 lo, Vec2 hi, Fn&& fn) const {
    // The wide circles come last: a search that stops at its first find
    // (is this spot free?) mostly meets one in the cells before.
    auto wide = [&] {
        for (int32_t s = heads_.back(); s >= 0; s = circles_[s].next)
            if (fn(s, circles_[s])) return true;
        return false;
    };
    const int32_t x0 = cellCoord(lo.x - kCellReach), x1 = cellCoord(hi.x + kCellReach);
    const int32_t y0 = cellCoord(lo.y - kCellReach), y1 = cellCoord(hi.y + kCellReach);
    const int64_t cells = (int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1);
    if (cells * kCellsPerCircleRead > filedCount_) {
        // A box over much of the field: reading every circle in a row is
        // cheaper than visiting its cells (unfiled circles have no layer).
        for (int32_t s = 0; s < int32_t(circles_.size()); ++s) {
            const GridCircle& c = circles_[s];
            if (c.layerBit != 0 && c.r <= kCellReach && c.cellX >= x0 && c.cellX <= x1 &&
                c.cellY >= y0 && c.cellY <= y1 && fn(s, c))
                return true;
        }
        return wide();
    }
    for (int32_t cy = y0; cy <= y1; ++cy)
        for (int32_t cx = x0; cx <= x1; ++cx)
            for (int32_t s = heads_[bucketOf(cx, cy)]; s >= 0; s = circles_[s].next) {
                const GridCircle& c = circles_[s];
                // Other cells share the bucket; they are visited from their own.
                if (c.cellX == cx && c.cellY == cy && fn(s, c)) return true;
            }
    return wide();
}

template <class Fn>
void ColliderGrid::forEachInCells(Vec2 lo, Vec2 hi, Fn&& fn) const {
    if (cellFiledCount_ == 0) return;
    // Reading a cell's head costs about as much as testing a circle or two.
    constexpr float kHeadCost = 1.5f;
    const float extent = (float(extentHi_[0]) - float(extentLo_[0]) + 1) *
                         (float(extentHi_[1]) - float(extentLo_[1]) + 1);
    // The cells a box widened by `reach` covers, on average over where it
    // lies: an estimate, as the rest of the sum is, and a few multiplications
    // where counting the cells took four roundings for every layer of every
    // body of every step. Either way gives the same circles.
    const float width = hi.x - lo.x, height = hi.y - lo.y;
    auto cellsOver = [&](float reach) {
        return ((width + 2 * reach) * (1 / kCellSize) + 1) *
               ((height + 2 * reach) * (1 / kCellSize) + 1);
    };
    const float together = cellsOver(kCellReach) * (kHeadCost + float(cellFiledCount_) / extent);
    // Every term is positive: once the sum reaches `together`, the rest
    // cannot change the choice.
    float byLayer = 0;
    for (uint32_t bits = filledLayers_; bits && byLayer < together; bits &= bits - 1) {
        const int layer = __builtin_ctz(bits);
        byLayer +=
            cellsOver(layerReach_[layer]) * (kHeadCost + float(layerCounts_[layer]) / extent);
    }
    if (!(byLayer < together)) {
        const int32_t x0 = cellCoord(lo.x - kCellReach), x1 = cellCoord(hi.x + kCellReach);
        const int32_t y0 = cellCoord(lo.y - kCellReach), y1 = cellCoord(hi.y + kCellReach);
        for (int32_t cy = y0; cy <= y1; ++cy)
            for (int32_t cx = x0; cx <= x1; ++cx)
                for (int32_t s = heads_[bucketOf(cx, cy)]; s >= 0; s = circles_[s].next) {
                    const GridCircle& c = circles_[s];
                    if (c.cellX == cx && c.cellY == cy) fn(s, c);
                }
        return;
    }
    for (uint32_t bits = filledLayers_; bits; bits &= bits - 1) {
        const int layer = __builtin_ctz(bits);
        const uint32_t bit = 1u << layer;
        const float reach = layerReach_[layer];
        const int32_t x0 = cellCoord(lo.x - reach), x1 = cellCoord(hi.x + reach);
        const int32_t y0 = cellCoord(lo.y - reach), y1 = cellCoord(hi.y + reach);
        for (int32_t cy = y0; cy <= y1; ++cy)
            for (int32_t cx = x0; cx <= x1; ++cx)
                for (int32_t s = layerHeads_[layerBucketOf(cx, cy, layer)]; s >= 0;
                     s = circles_[s].layerNext) {
                    const GridCircle& c = circles_[s];
                    if (c.cellX == cx && c.cellY == cy && c.layerBit == bit) fn(s, c);
                }
    }
}

template <class Fn>
bool ColliderGrid::findNearOnLayers(Vec2 lo, Vec2 hi, uint32_t mask, Fn&& fn) const {
    int layers = 0;
    int32_t onLayers = 0;
    for (uint32_t bits = mask; bits; bits &= bits - 1) {
        const int32_t n = layerCounts_[__builtin_ctz(bits)];
        layers += n > 0;
        onLayers += n;
    }
    const int32_t x0 = cellCoord(lo.x - kCellReach), x1 = cellCoord(hi.x + kCellReach);
    const int32_t y0 = cellCoord(lo.y - kCellReach), y1 = cellCoord(hi.y + kCellReach);
    const int64_t cells = (int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1);
    // By layer, a cell is visited once per layer asked for; all together,
    // once, but with every circle in it.
    const int64_t byLayer =
        std::min<int64_t>(cells * layers * kCellsPerCircleRead, cellFiledCount_);
    const int64_t together = std::min<int64_t>(cells * kCellsPerCircleRead, cellFiledCount_);
    if (byLayer + onLayers >= together + cellFiledCount_) return findNear(lo, hi, fn);

    auto wide = [&] {
        for (int32_t s = heads_.back(); s >= 0; s = circles_[s].next)
            if ((circles_[s].layerBit & mask) && fn(s, circles_[s])) return true;
        return false;
    };
    if (cells * layers * kCellsPerCircleRead > cellFiledCount_) {
        for (int32_t s = 0; s < int32_t(circles_.size()); ++s) {
            const GridCircle& c = circles_[s];
            if ((c.layerBit & mask) != 0 && c.r <= kCellReach && c.cellX >= x0 && c.cellX <= x1 &&
                c.cellY >= y0 && c.cellY <= y1 && fn(s, c))
                return true;
        }
        return wide();
    }
    for (uint32_t bits = mask; bits; bits &= bits - 1) {
        const int layer = __builtin_ctz(bits);
        if (layerCounts_[layer] == 0) continue;
        const uint32_t bit = 1u << layer;
        for (int32_t cy = y0; cy <= y1; ++cy)
            for (int32_t cx = x0; cx <= x1; ++cx)
                for (int32_t s = layerHeads_[layerBucketOf(cx, cy, layer)]; s >= 0;
                     s = circles_[s].layerNext) {
                    const GridCircle& c = circles_[s];
                    if (c.cellX == cx && c.cellY == cy && c.layerBit == bit && fn(s, c))
                        return true;
                }
    }
    return wide();
}

template <class Fn, class Far>
void ColliderGrid::forEachOutward(Vec2 from, Vec2 lo, Vec2 hi, uint32_t mask, Fn&& fn,
                                  Far&& far) const {
    for (int32_t s = heads_.back(); s >= 0; s = circles_[s].next)
        if (circles_[s].layerBit & mask) fn(s, circles_[s]);
    uint32_t layers = 0;
    for (uint32_t bits = mask; bits; bits &= bits - 1)
        if (layerCounts_[__builtin_ctz(bits)] > 0) layers |= bits & (~bits + 1);
    if (layers == 0) return;
    const int32_t x0 = cellCoord(lo.x - kCellReach), x1 = cellCoord(hi.x + kCellReach);
    const int32_t y0 = cellCoord(lo.y - kCellReach), y1 = cellCoord(hi.y + kCellReach);
    if (x1 < x0 || y1 < y0) return;
    const int32_t cx = std::clamp(cellCoord(from.x), x0, x1);
    const int32_t cy = std::clamp(cellCoord(from.y), y0, y1);
    const int32_t rings = std::max(std::max(cx - x0, x1 - cx), std::max(cy - y0, y1 - cy));
    auto visit = [&](int32_t x, int32_t y) {
        // Centres in the cell lie in [x * size, (x + 1) * size) and the same
        // in y (a division by the cell's size, a power of two, is exact).
        if (x != cx || y != cy) {
            const float dx = std::max(std::max(float(x) * kCellSize - from.x, 0.0f),
                                      from.x - float(x + 1) * kCellSize);
            const float dy = std::max(std::max(float(y) * kCellSize - from.y, 0.0f),
                                      from.y - float(y + 1) * kCellSize);
            if (far(std::sqrt(dx * dx + dy * dy))) return;
        }
        for (uint32_t bits = layers; bits; bits &= bits - 1) {
            const int layer = __builtin_ctz(bits);
            const uint32_t bit = 1u << layer;
            for (int32_t s = layerHeads_[layerBucketOf(x, y, layer)]; s >= 0;
                 s = circles_[s].layerNext) {
                const GridCircle& c = circles_[s];
                if (c.cellX == x && c.cellY == y && c.layerBit == bit) fn(s, c);
            }
        }
    };
    for (int32_t k = 0; k <= rings; ++k) {
        if (k > 0) {
            // A centre outside the cells within k - 1 of the first is at
            // least this far: cells hold [cell * size, (cell + 1) * size).
            const float west = from.x - float(cx - k + 1) * kCellSize;
            const float east = float(cx + k) * kCellSize - from.x;
            const float south = from.y - float(cy - k + 1) * kCellSize;
            const float north = float(cy + k) * kCellSize - from.y;
            if (far(std::min(std::min(west, east), std::min(south, north)))) return;
        }
        const int32_t xa = std::max(cx - k, x0), xb = std::min(cx + k, x1);
        for (int32_t y = std::max(cy - k, y0); y <= std::min(cy + k, y1); ++y) {
            if (y == cy - k || y == cy + k) {
                for (int32_t x = xa; x <= xb; ++x)
                    visit(x, y);
                continue;
            }
            if (cx - k >= x0) visit(cx - k, y);
            if (cx + k <= x1) visit(cx + k, y);
        }
    }
}

}  // namespace platform::physics_detail
