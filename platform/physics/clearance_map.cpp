#include "platform/physics/clearance_map.h"

#include <algorithm>
#include <cmath>

namespace platform::physics_detail {

namespace {
float distanceToSpan(float v, float lo, float hi) {
    return v < lo ? lo - v : (v > hi ? v - hi : 0);
}

// Rounded down, for the non-negative values of a raster index; anything
// below 0 or not a number comes out below 0.
int32_t squareIndex(float t) {
    if (!(t >= 0)) return -1;
    return t < 1e9f ? int32_t(t) : 1000000000;
}
}  // namespace

bool ClearanceMap::wantsBuild(Vec2 half, uint32_t mask) {
    if (!(mask == mask_ && half.x == half_.x && half.y == half_.y)) {
        drop();
        mask_ = mask;
        half_ = half;
    }
    return ++asksOfKind_ >= kAsksBeforeBuild && std::isfinite(half.x) && std::isfinite(half.y);
}

void ClearanceMap::newStep() {
    if (built_ && asks_ < kAsksBeforeBuild) drop();
    asks_ = asksOfKind_ = 0;
}

void ClearanceMap::start(Vec2 lo, Vec2 hi) {
    // Room for the circles to move some before one leaves the raster.
    const Vec2 room{half_.x + 4, half_.y + 4};
    lo = lo - room;
    hi = hi + room;
    square_ = std::max(kFinest, std::sqrt((hi.x - lo.x) * (hi.y - lo.y) / float(kMostSquares)));
    perSquare_ = 1 / square_;
    origin_ = lo;
    columns_ = int32_t(std::ceil((hi.x - lo.x) / square_)) + 1;
    rows_ = int32_t(std::ceil((hi.y - lo.y) / square_)) + 1;
    const size_t squares = size_t(columns_) * size_t(rows_);
    // Room for a raster a little larger, as the circles spread.
    if (squares_.capacity() < squares) {
        squares_.reserve(squares + squares / 4);
        slotSquareSums_.reserve(squares + squares / 4);
    }
    squares_.assign(squares, Square{});
    slotSquareSums_.assign(squares, 0);
    counted_ = 0;
    built_ = true;
}

void ClearanceMap::drop() {
    built_ = false;
    asksOfKind_ = 0;
}

// The box centred at p touches the circle when
//   max(|x - p.x| - half.x, 0)^2 + max(|y - p.y| - half.y, 0)^2 <= r^2,
// and the two terms vary apart over a square, so the least and the most of
// each bound the test over the whole square. Squares are widened by `slack`
// and the circle narrowed or widened by it: far above the rounding of the
// exact test at these coordinates, and of the square a centre is found in.
bool ClearanceMap::reachOf(Vec2 centre, float radius, Reach& c) {
    const float x = centre.x, y = centre.y, r = std::fabs(radius);
    const float slack =
        1e-4f * (1 + std::max(std::fabs(x), std::fabs(y)) + r + std::max(half_.x, half_.y));
    const float s = square_;
    const float reach = r + slack, sure = r - slack;
    const float widest = half_.x + reach + slack;
    c = {x,
         y,
         slack,
         reach,
         sure,
         squareIndex((x - widest - origin_.x) / s) - 1,
         squareIndex((x + widest - origin_.x) / s) + 1,
         squareIndex((y - half_.y - reach - origin_.y) / s) - 1,
         squareIndex((y + half_.y + reach - origin_.y) / s) + 1};
    // Not finite, or too near an edge to keep a square of room: the raster
    // cannot hold it.
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(r) && c.j0 >= 1 && c.i0 >= 1 &&
           c.j1 <= rows_ - 2 && c.i1 <= columns_ - 2;
}

ClearanceMap::RowSpan ClearanceMap::row(const Reach& c, int32_t j) const {
    RowSpan span{0, -1, 0, -1};
    if (j < c.j0 || j > c.j1) return span;
    const float s = square_, slack = c.slack, x = c.x, y = c.y;
    const float y0 = origin_.y + float(j) * s - slack, y1 = origin_.y + float(j + 1) * s + slack;
    const float near = std::max(0.0f, distanceToSpan(y, y0, y1) - half_.y);
    if (near > c.reach) return span;
    // Scaled by the inverse of the square, as a lookup finds its square: the
    // rounding of either is far inside the square of room on each side.
    const float p = perSquare_;
    const float mayX = half_.x + std::sqrt(c.reach * c.reach - near * near) + slack;
    span.mayFrom = std::max(c.i0, squareIndex((x - mayX - origin_.x) * p) - 1);
    span.mayTo = std::min(c.i1, squareIndex((x + mayX - origin_.x) * p) + 1);
    const float far = std::max(0.0f, std::max(std::fabs(y - y0), std::fabs(y - y1)) - half_.y);
    if (!(c.sure > 0) || far >= c.sure) return span;
    const float sureX = half_.x + std::sqrt(c.sure * c.sure - far * far) - slack;
    // Squares wholly inside [x - sureX, x + sureX], less one on each side
    // for the rounding of these very sums.
    span.touchFrom = std::max(squareIndex((x - sureX - origin_.x + slack) * p) + 2, span.mayFrom);
    span.touchTo = std::min(squareIndex((x + sureX - origin_.x - slack) * p) - 2, span.mayTo);
    return span;
}

void ClearanceMap::mark(int32_t j, int32_t from, int32_t to, uint32_t slot, int sign,
                        bool touches) {
    const size_t rowStart = size_t(j) * size_t(columns_);
    Square* row = &squares_[rowStart];
    if (touches) {
        const uint32_t add = sign > 0 ? kTouches : uint32_t(-kTouches);
        for (int32_t i = from; i <= to; ++i)
            row[i].counts += add;
        return;
    }
    uint64_t* rowSquares = &slotSquareSums_[rowStart];
    const uint32_t add = sign > 0 ? kMayTouch : uint32_t(-kMayTouch);
    const uint32_t slotAdd = sign > 0 ? slot : uint32_t(0) - slot;
    const uint64_t square = uint64_t(slot) * slot;
    const uint64_t squareAdd = sign > 0 ? square : uint64_t(0) - square;
    for (int32_t i = from; i <= to; ++i) {
        row[i].counts += add;
        row[i].slotSum += slotAdd;
        rowSquares[i] += squareAdd;
    }
}

void ClearanceMap::count(int32_t slot, Vec2 centre, float radius, int sign) {
    if (!built_) return;
    Reach c;
    if (!reachOf(centre, radius, c)) {
        drop();
        return;
    }
    counted_ += sign;
    if (counted_ >= int32_t(kTouches)) {  // the low half of a count could carry over
        drop();
        return;
    }
    for (int32_t j = c.j0; j <= c.j1; ++j) {
        const RowSpan span = row(c, j);
        mark(j, span.mayFrom, span.mayTo, uint32_t(slot), sign, false);
        mark(j, span.touchFrom, span.touchTo, uint32_t(slot), sign, true);
    }
}

namespace {
// Calls fn(from, to) for the runs of [a, b] outside [c, d] (either may be
// empty: first greater than last).
template <class Fn>
void outside(int32_t a, int32_t b, int32_t c, int32_t d, Fn&& fn) {
    if (a > b) return;
    if (c > d || d < a || c > b) {
        fn(a, b);
        return;
    }
    if (a < c) fn(a, c - 1);
    if (d < b) fn(d + 1, b);
}
}  // namespace

// A body's step moves it by a fraction of a square: row by row, only the
// squares one place counts and the other does not change.
void ClearanceMap::move(int32_t slot, Vec2 fromCentre, float fromR, Vec2 toCentre, float toR) {
    if (!built_) return;
    Reach from, to;
    // The circle was counted where it was, so `from` fits; one that no
    // longer fits drops the raster, as its add would.
    if (!reachOf(fromCentre, fromR, from) || !reachOf(toCentre, toR, to)) {
        drop();
        return;
    }
    const uint32_t s = uint32_t(slot);
    for (int32_t j = std::min(from.j0, to.j0); j <= std::max(from.j1, to.j1); ++j) {
        const RowSpan was = row(from, j), now = row(to, j);
        outside(was.mayFrom, was.mayTo, now.mayFrom, now.mayTo,
                [&](int32_t a, int32_t b) { mark(j, a, b, s, -1, false); });
        outside(now.mayFrom, now.mayTo, was.mayFrom, was.mayTo,
                [&](int32_t a, int32_t b) { mark(j, a, b, s, +1, false); });
        outside(was.touchFrom, was.touchTo, now.touchFrom, now.touchTo,
                [&](int32_t a, int32_t b) { mark(j, a, b, s, -1, true); });
        outside(now.touchFrom, now.touchTo, was.touchFrom, was.touchTo,
                [&](int32_t a, int32_t b) { mark(j, a, b, s, +1, true); });
    }
}

// Two slots a and b from a + b and a^2 + b^2: (a - b)^2 = 2(a^2 + b^2) - (a + b)^2.
ClearanceMap::Look ClearanceMap::bothOf(uint32_t slotSum, uint64_t slotSquareSum) {
    const uint64_t sum = slotSum;
    const uint64_t gapSquared = 2 * slotSquareSum - sum * sum;
    uint64_t gap = uint64_t(std::sqrt(double(gapSquared)));
    while (gap * gap > gapSquared)
        --gap;
    while ((gap + 1) * (gap + 1) <= gapSquared)
        ++gap;
    return {Answer::TestThese, int32_t((sum - gap) / 2), int32_t((sum + gap) / 2)};
}

}  // namespace platform::physics_detail
