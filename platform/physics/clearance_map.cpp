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
    if (counts_.capacity() < squares) {
        counts_.reserve(squares + squares / 4);
        slots_.reserve(squares + squares / 4);
    }
    counts_.assign(squares, 0);
    slots_.assign(squares, 0);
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
// The same circle always counts the same squares, so a remove undoes its add.
void ClearanceMap::count(int32_t slot, Vec2 centre, float radius, int sign) {
    if (!built_) return;
    const float x = centre.x, y = centre.y, r = std::fabs(radius);
    const float slack =
        1e-4f * (1 + std::max(std::fabs(x), std::fabs(y)) + r + std::max(half_.x, half_.y));
    const float s = square_;
    const float reach = r + slack, sure = r - slack;
    const float widest = half_.x + reach + slack;
    const int32_t j0 = squareIndex((y - half_.y - reach - origin_.y) / s) - 1;
    const int32_t j1 = squareIndex((y + half_.y + reach - origin_.y) / s) + 1;
    const int32_t i0 = squareIndex((x - widest - origin_.x) / s) - 1;
    const int32_t i1 = squareIndex((x + widest - origin_.x) / s) + 1;
    // Not finite, or too near an edge to keep a square of room: the raster
    // cannot hold it.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r) || j0 < 1 || i0 < 1 ||
        j1 > rows_ - 2 || i1 > columns_ - 2) {
        drop();
        return;
    }
    counted_ += sign;
    if (counted_ >= int32_t(kTouches)) {  // the low half of a count could carry over
        drop();
        return;
    }
    const uint32_t may = sign > 0 ? kMayTouch : uint32_t(-kMayTouch);
    const uint32_t touches = sign > 0 ? kTouches : uint32_t(-kTouches);
    for (int32_t j = j0; j <= j1; ++j) {
        const float y0 = origin_.y + float(j) * s - slack,
                    y1 = origin_.y + float(j + 1) * s + slack;
        const float near = std::max(0.0f, distanceToSpan(y, y0, y1) - half_.y);
        if (near > reach) continue;
        uint32_t* row = &counts_[size_t(j) * size_t(columns_)];
        uint32_t* rowSlots = &slots_[size_t(j) * size_t(columns_)];
        const float mayX = half_.x + std::sqrt(reach * reach - near * near) + slack;
        const int32_t a = std::max(i0, squareIndex((x - mayX - origin_.x) / s) - 1);
        const int32_t b = std::min(i1, squareIndex((x + mayX - origin_.x) / s) + 1);
        for (int32_t i = a; i <= b; ++i) {
            row[i] += may;
            rowSlots[i] ^= uint32_t(slot);
        }
        const float far = std::max(0.0f, std::max(std::fabs(y - y0), std::fabs(y - y1)) - half_.y);
        if (!(sure > 0) || far >= sure) continue;
        const float sureX = half_.x + std::sqrt(sure * sure - far * far) - slack;
        // Squares wholly inside [x - sureX, x + sureX], less one on each
        // side for the rounding of these very sums.
        const int32_t c = squareIndex((x - sureX - origin_.x + slack) / s) + 2;
        const int32_t d = squareIndex((x + sureX - origin_.x - slack) / s) - 2;
        for (int32_t i = std::max(c, a); i <= std::min(d, b); ++i)
            row[i] += touches;
    }
}

}  // namespace platform::physics_detail
