/*
 * Keeps the chains and tallies that the header's searches walk. A placed circle goes either on the
 * list of wide circles, or in its cell's chain and a second chain for that cell and layer, doubly
 * linked by slot number. When filed circles outnumber the buckets, the table doubles and the
 * chains are rebuilt from the circles themselves. The same calls pass changes on to the clearance
 * raster, which is built here on demand and dropped at every relinking. Whoever moves slots must
 * relink before searching again.
 */
#include "platform/physics/collider_grid.h"

#include <algorithm>
#include <cmath>

namespace platform::physics_detail {
namespace {
constexpr uint32_t kInitialBuckets = 1024;
}

ColliderGrid::ColliderGrid() {
    setBucketCount(kInitialBuckets);
}

// The count must be a power of two, since bucketMask_ stands in for a modulo. This empties the
// chains, so circles already filed must be linked again afterwards.
void ColliderGrid::setBucketCount(uint32_t buckets) {
    // The extra head, at index `buckets`, starts the list of wide circles; masking keeps bucketOf
    // below it.
    heads_.assign(buckets + 1, -1);
    layerHeads_.assign(buckets, -1);
    bucketMask_ = buckets - 1;
    int log2 = 0;
    while ((1u << log2) < buckets)
        ++log2;
    // 1024 buckets give rows of 32 cells, 2048 rows of 64: an odd bit goes to the width.
    rowWidth_ = 1u << ((log2 + 1) / 2);
}

int32_t ColliderGrid::addSlot() {
    circles_.emplace_back();
    links_.emplace_back();
    return static_cast<int32_t>(circles_.size()) - 1;
}

void ColliderGrid::link(int32_t slot) {
    GridCircle& c = circles_[slot];
    Link& l = links_[slot];
    l.bucket = c.r > kCellReach ? int32_t(heads_.size()) - 1 : bucketOf(c.cellX, c.cellY);
    l.prev = -1;
    c.next = heads_[l.bucket];
    if (c.next >= 0) links_[c.next].prev = slot;
    heads_[l.bucket] = slot;
    l.layerBucket = -1;
    // A zero layer bit has to stop here, as __builtin_ctz(0) is undefined.
    if (c.r > kCellReach || c.layerBit == 0) return;
    const int layer = __builtin_ctz(c.layerBit);
    // Reach and extent only grow, and unlink leaves them alone: until the next relinkAll they may
    // be too large, never too small.
    reachAtLeast(c.r, c.layerBit);
    extentLo_[0] = std::min(extentLo_[0], c.cellX);
    extentLo_[1] = std::min(extentLo_[1], c.cellY);
    extentHi_[0] = std::max(extentHi_[0], c.cellX);
    extentHi_[1] = std::max(extentHi_[1], c.cellY);
    l.layerBucket = layerBucketOf(c.cellX, c.cellY, layer);
    l.layerPrev = -1;
    c.layerNext = layerHeads_[l.layerBucket];
    if (c.layerNext >= 0) links_[c.layerNext].layerPrev = slot;
    layerHeads_[l.layerBucket] = slot;
    ++layerCounts_[layer];
    filledLayers_ |= c.layerBit;
    ++cellFiledCount_;
}

void ColliderGrid::unlink(int32_t slot) {
    GridCircle& c = circles_[slot];
    Link& l = links_[slot];
    if (l.prev >= 0)
        circles_[l.prev].next = c.next;
    else
        heads_[l.bucket] = c.next;
    if (c.next >= 0) links_[c.next].prev = l.prev;
    c.next = l.prev = l.bucket = -1;
    if (l.layerBucket < 0) return;
    if (l.layerPrev >= 0)
        circles_[l.layerPrev].layerNext = c.layerNext;
    else
        layerHeads_[l.layerBucket] = c.layerNext;
    if (c.layerNext >= 0) links_[c.layerNext].layerPrev = l.layerPrev;
    c.layerNext = l.layerPrev = l.layerBucket = -1;
    // The bit goes with the layer's last circle in cells, so that forEachInCells skips the layer.
    if (--layerCounts_[__builtin_ctz(c.layerBit)] == 0) filledLayers_ &= ~c.layerBit;
    --cellFiledCount_;
}

void ColliderGrid::place(int32_t slot, Vec2 centre, float radius, uint32_t layerBit) {
    GridCircle& c = circles_[slot];
    // Filed circles have a layer: the links stay unread for a circle that
    // stays in its cell, which most do.
    const bool wasFiled = c.layerBit != 0;
    // Most colliders stand still from one step to the next.
    if (wasFiled && c.x == centre.x && c.y == centre.y && c.r == radius && c.layerBit == layerBit)
        return;
    const int32_t cx = cellCoord(centre.x), cy = cellCoord(centre.y);
    const bool wide = radius > kCellReach;
    // A circle that changes layer changes its layer chain.
    const bool sameBucket = wasFiled && (wide ? c.r > kCellReach
                                              : c.r <= kCellReach && cx == c.cellX &&
                                                    cy == c.cellY && c.layerBit == layerBit);
    if (wasFiled && !sameBucket) unlink(slot);  // before the layer changes: it counts by layer
    const bool wasWatched = wasFiled && clearance_.watches(c.layerBit);
    // The raster needs the old centre and radius, overwritten below, to find the squares the
    // circle was counted on.
    if (wasWatched && clearance_.watches(layerBit))
        clearance_.move(slot, {c.x, c.y}, c.r, centre, radius);
    else if (wasWatched)
        clearance_.remove(slot, {c.x, c.y}, c.r);
    else if (clearance_.watches(layerBit))
        clearance_.add(slot, centre, radius);
    c.x = centre.x;
    c.y = centre.y;
    c.r = radius;
    c.layerBit = layerBit;
    if (sameBucket) {
        // A circle that grows within its cell, say from 0.5 to 1.5, is not linked again; without
        // this a search by layer could visit too few cells and miss it.
        if (radius <= kCellReach) reachAtLeast(radius, layerBit);
        return;
    }
    c.cellX = cx;
    c.cellY = cy;
    // With 1024 buckets, the 1025th circle filed doubles the table.
    if (!wasFiled && ++filedCount_ > int32_t(bucketMask_ + 1)) {
        links_[slot].bucket = 0;  // filed: growBuckets links it with the others
        growBuckets();
        return;
    }
    link(slot);
}

void ColliderGrid::unfile(int32_t slot) {
    if (links_[slot].bucket < 0) return;
    unlink(slot);
    const GridCircle& c = circles_[slot];
    // unlink leaves place, radius and layer as they were; the layer is cleared only after this
    // last use.
    if (clearance_.watches(c.layerBit)) clearance_.remove(slot, {c.x, c.y}, c.r);
    circles_[slot].layerBit = 0;
    --filedCount_;
}

void ColliderGrid::growBuckets() {
    setBucketCount((bucketMask_ + 1) * 2);
    relinkAll();
}

void ColliderGrid::relinkAll() {
    // The raster's squares hold sums of slot numbers, which compaction changes.
    clearance_.drop();
    for (int32_t& h : heads_)
        h = -1;
    for (int32_t& h : layerHeads_)
        h = -1;
    for (int32_t& n : layerCounts_)
        n = 0;
    filledLayers_ = 0;
    for (float& reach : layerReach_)
        reach = 0;
    // An inverted, empty extent: the first circle linked sets both ends.
    extentLo_[0] = extentLo_[1] = INT32_MAX;
    extentHi_[0] = extentHi_[1] = INT32_MIN;
    filedCount_ = 0;
    cellFiledCount_ = 0;
    for (int32_t s = 0; s < int32_t(circles_.size()); ++s) {
        // The old bucket only tells that the slot is filed; link works out the new one.
        if (links_[s].bucket < 0) continue;
        link(s);
        ++filedCount_;
    }
}

// A question the raster does not answer (yet).
ClearanceMap::Answer ColliderGrid::askClearanceFirst(Vec2 half, Vec2 center, uint32_t mask) {
    if (clearance_.wantsBuild(half, mask)) buildClearance();
    // Asked again, because a build can end with the raster dropped.
    return clearance_.standsFor(half, mask) ? answerAt(center, half) : ClearanceMap::Answer::Unsure;
}

void ColliderGrid::buildClearance() {
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    const uint32_t mask = clearance_.mask();
    for (const GridCircle& c : circles_)
        if (c.layerBit & mask) {
            // The exact test squares the radius, so a negative one reaches just as far.
            const float r = std::fabs(c.r);
            lo = {std::min(lo.x, c.x - r), std::min(lo.y, c.y - r)};
            hi = {std::max(hi.x, c.x + r), std::max(hi.y, c.y + r)};
        }
    // Nothing on the layers: a raster around the origin, for those to come.
    if (lo.x > hi.x) lo = hi = Vec2{};
    // A circle at no finite place or of no finite size is refused by the
    // map, which then drops itself: the exact test alone knows what it does.
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) ||
        !std::isfinite(hi.y)) {
        clearance_.drop();
        return;
    }
    clearance_.start(lo, hi);
    for (int32_t s = 0; s < int32_t(circles_.size()); ++s)
        if (circles_[s].layerBit & mask)
            clearance_.add(s, {circles_[s].x, circles_[s].y}, circles_[s].r);
}

}  // namespace platform::physics_detail
