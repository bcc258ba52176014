// A raster of "is a box of this size here clear of the circles on these
// layers", for the question a game asks many times over: where may a taken
// pickup come back? In a crowded arena nearly every spot is under a body,
// so one respawn draws a dozen places or more, and a step with a thousand
// meals asks some twenty thousand times; walking the grid's cells and its
// list of wide circles for each cost as much as the rest of the step.
//
// The raster only answers where it is sure. Each square counts the circles
// that touch every box centred in it, and those that may touch some: a
// square with one of the first is touched, one with none of the second is
// clear, one with one or two circles that may touch names them (the squares
// keep the sum of their circles' slots and of the slots' squares, from which
// two slots are found again) for the exact test of those circles, and any
// other answer is asked of the grid as before. Where bodies crowd, the
// squares two of them may touch are most of those the raster cannot decide
// alone, and the grid's search there cost more than all the other answers.
// Every count is made with a margin far above the rounding of the exact
// test, so the answer is always the one the grid gives, and a seeded run is
// unchanged.
//
// The grid that owns it builds it once one size and mask has been asked
// kAsksBeforeBuild times in one step, and keeps it up to date from then on:
// a circle on its layers that moves, grows or leaves is taken off the counts
// where it was and put on where it is; one that moves a little (a body's
// step) changes only the squares at the edges of its reach, row by row. So a step that asks fewer drops it: a match of the game's
// own size asks once a step or so, and never builds it. A circle that
// leaves the raster's reach, or a question of another kind, drops it too.
// It allocates only to grow beyond the largest raster built so far.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace platform::physics_detail {

class ClearanceMap {
  public:
    enum class Answer : uint8_t { Clear, Touched, TestThese, Unsure };
    struct Look {
        Answer answer;
        // For TestThese: the only circles that may touch (`second` -1 for one).
        int32_t first = -1, second = -1;
    };

    static constexpr int kAsksBeforeBuild = 64;
    // The raster's squares: at most about this many, and no smaller than
    // kFinest.
    static constexpr int32_t kMostSquares = 1 << 16;
    static constexpr float kFinest = 0.5f;

    // Whether the raster stands for this question; answers counts it.
    bool standsFor(Vec2 half, uint32_t mask) const {
        return built_ && mask == mask_ && half.x == half_.x && half.y == half_.y;
    }
    bool answers(Vec2 half, uint32_t mask) {
        ++asks_;
        return standsFor(half, mask);
    }
    // A question of the kind it was just found to stand for.
    void countAsk() { ++asks_; }
    // For a question the raster does not answer: true once it should be
    // built for it.
    bool wantsBuild(Vec2 half, uint32_t mask);
    // Before a step moves the circles: a raster that was not asked enough in
    // the last step is dropped rather than kept up to date.
    void newStep();
    bool watches(uint32_t layerBit) const { return built_ && (mask_ & layerBit); }
    uint32_t mask() const { return mask_; }

    // Sets the raster over [lo, hi] (the circles' extent), all counts zero.
    void start(Vec2 lo, Vec2 hi);
    // A circle on the watched layers came, or went from where it was.
    void add(int32_t slot, Vec2 centre, float r) { count(slot, centre, r, +1); }
    void remove(int32_t slot, Vec2 centre, float r) { count(slot, centre, r, -1); }
    // The same as remove(from) then add(to), in fewer writes.
    void move(int32_t slot, Vec2 fromCentre, float fromR, Vec2 toCentre, float toR);
    // Forgets the raster and the questions counted towards one.
    void drop();

    Look at(Vec2 center) const {
        // Below 0 and not-a-number both fail the tests; far-off centres are
        // clamped before the cast.
        const float u = std::min((center.x - origin_.x) * perSquare_, 1e9f);
        const float v = std::min((center.y - origin_.y) * perSquare_, 1e9f);
        if (!(u >= 0 && v >= 0)) return {std::isnan(u + v) ? Answer::Unsure : Answer::Clear};
        const int32_t i = int32_t(u), j = int32_t(v);
        // Every circle counted keeps a square of room inside the raster: no
        // box centred outside it touches one.
        if (i >= columns_ || j >= rows_) return {Answer::Clear};
        const size_t at = size_t(j) * size_t(columns_) + size_t(i);
        const Square& q = squares_[at];
        const uint32_t n = q.counts;
        if (n >= kTouches) return {Answer::Touched};
        if (n == kMayTouch) return {Answer::TestThese, int32_t(q.slotSum)};
        if (n == 2 * kMayTouch) return bothOf(q.slotSum, slotSquareSums_[at]);
        return {n != 0 ? Answer::Unsure : Answer::Clear};
    }

  private:
    static constexpr uint32_t kMayTouch = 1, kTouches = 1u << 16;
    // The low half of `counts`: circles that may touch a box centred in the
    // square; the high half: circles that touch every such box. The sums
    // (this one's and slotSquareSums_) run over the circles that may touch,
    // modulo 2^32 and 2^64: with one or two circles they are exact. The
    // squares of the slots sit apart, read only where two circles may touch,
    // so that a look reads eight bytes.
    struct Square {
        uint32_t counts = 0;
        uint32_t slotSum = 0;
    };
    // What one circle counts: rows j0..j1, and in each row the squares it
    // may touch and those it touches (computed by row(), always alike for the
    // same circle, so that taking it off undoes putting it on).
    struct Reach {
        float x, y, slack, reach, sure;
        int32_t i0, i1, j0, j1;
    };
    struct RowSpan {
        int32_t mayFrom, mayTo;      // empty when mayFrom > mayTo
        int32_t touchFrom, touchTo;  // within the first; empty when touchFrom > touchTo
    };
    // False when the raster cannot hold the circle (it is then dropped).
    bool reachOf(Vec2 centre, float radius, Reach& out);
    RowSpan row(const Reach& c, int32_t j) const;
    void count(int32_t slot, Vec2 centre, float r, int sign);
    // Adds `sign` times the slot to the squares [from, to] of row j.
    void mark(int32_t j, int32_t from, int32_t to, uint32_t slot, int sign, bool touches);
    static Look bothOf(uint32_t slotSum, uint64_t slotSquareSum);

    uint32_t mask_ = 0;
    Vec2 half_;
    int asks_ = 0;        // in this step, of any kind
    int asksOfKind_ = 0;  // in this step, of the kind of mask_ and half_
    bool built_ = false;
    int32_t counted_ = 0;  // circles on the counts, kept below the low half's limit

    // Squares of side `square_` from `origin_`, row-major.
    Vec2 origin_;
    float square_ = kFinest, perSquare_ = 1 / kFinest;
    int32_t columns_ = 0, rows_ = 0;
    std::vector<Square> squares_;
    std::vector<uint64_t> slotSquareSums_;
};

}  // namespace platform::physics_detail
