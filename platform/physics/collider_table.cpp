#include "platform/physics/collider_table.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace platform::physics_detail {

namespace {
// Freed slots are closed up once they outnumber the live ones and this.
constexpr int32_t kCompactAfter = 256;
// What the physics asks of a transform it watches (Transform::watchBits):
// the object carries a collider, or some object below it does.
constexpr uint8_t kWatchSelf = 1, kWatchSubtree = 2;

struct Circle {
    Vec2 centre;
    float radius;
};

// worldCenter and worldRadius in one go, without their walks up the parent
// chain for the common case of a root object: every collider is read at
// every step, thousands of food dots among them.
Circle worldCircleOf(const CircleCollider2D& c) {
    const Transform& t = c.transform();
    if (t.gameObject().parent()) {
        Vec3 s;
        const Vec3 centre = t.transformPoint(Vec3(c.offset(), 0), s);
        return {centre.xy(), c.radius() * std::max(std::fabs(s.x), std::fabs(s.y))};
    }
    const Vec3 s = t.localScale();
    const float radius = c.radius() * std::max(std::fabs(s.x), std::fabs(s.y));
    const Vec3 p = t.localPosition();
    if (c.offset() == Vec2()) return {p.xy(), radius};
    return {t.transformPoint(Vec3(c.offset(), 0)).xy(), radius};
}

// Each object's transform notes which slot its collider has, so that the
// sync finds the collider of a listed object without reading its components
// (a crowded step lists thousands of dots flying or put back):
constexpr int32_t kNoSlot = -1;       // no collider of the object has a slot
constexpr int32_t kSeveralSlots = -2;  // more than one has: look at them all

// Asks the object and those above it to report their changes. Bodies are
// read at every step and need not report theirs.
void watch(GameObject& obj) {
    obj.transform().addWatchBits(kWatchSelf);
    for (GameObject* p = obj.parent(); p; p = p->parent())
        p->transform().addWatchBits(kWatchSubtree);
}
}  // namespace

ColliderTable::ColliderTable() {
    stepBodies_.reserve(64);
}

// ---- the table ----

void ColliderTable::add(CircleCollider2D& c) {
    if (c.proxy < 0) {
        c.proxy = grid_.addSlot();
        displaced_.addSlot();
        records_.emplace_back().object = &c.gameObject();
        colliders_.push_back(&c);
        if (queuedBits_.size() * 64 < records_.size())
            queuedBits_.resize(queuedBits_.size() + 1, 0);
        Transform& t = c.transform();
        t.setWatcherNote(t.watcherNote() == kNoSlot ? c.proxy : kSeveralSlots);
    }
    Record& r = records_[c.proxy];
    if (r.incarnation != 0) return;
    world_ = &c.world();
    r.incarnation = ++lastIncarnation_;
    r.trigger = c.isTrigger();
    refreshBody(c);
    const Circle circle = worldCircleOf(c);
    grid_.place(c.proxy, circle.centre, circle.radius, layerBit(c.gameObject().layer()));
    noteOffset(c, circle.centre);
    displaced_.unfile(c.proxy);  // the grid has it where it stands
    r.movedSinceSync = false;
}

void ColliderTable::noteOffset(const CircleCollider2D& c, Vec2 centre) {
    if (c.offset() == Vec2()) return;
    const Vec3 at = c.transform().position();
    offsetReach_ = std::max(offsetReach_, distance(centre, at.xy()));
}

void ColliderTable::refreshBody(CircleCollider2D& c) {
    Record& r = records_[c.proxy];
    r.rigidbody = c.gameObject().getComponent<Rigidbody2D>();
    r.body = r.rigidbody && r.rigidbody->enabled();
    if (r.body)
        c.gameObject().transform().removeWatchBits(kWatchSelf);
    else
        watch(c.gameObject());
    setActiveBody(c.proxy, r.body && r.incarnation != 0);
    // Read at the next sync: a collider that stops being a body is read
    // only on a change from then on, so its place must be up to date.
    c.gameObject().notePlacementChanged();
}

void ColliderTable::setActiveBody(int32_t slot, bool active) {
    bool& listed = records_[slot].listedActive;
    if (active == listed) return;
    auto at = std::lower_bound(activeBodies_.begin(), activeBodies_.end(), slot);
    if (active)
        activeBodies_.insert(at, slot);
    else
        activeBodies_.erase(at);
    listed = active;
    bodyLayersKnown_ = false;
}

void ColliderTable::suspend(int32_t slot) {
    records_[slot].incarnation = 0;
    setActiveBody(slot, false);
    grid_.unfile(slot);
    displaced_.unfile(slot);
}

void ColliderTable::remove(CircleCollider2D& c) {
    if (c.proxy < 0) return;
    suspend(c.proxy);
    if (Transform& t = c.transform(); t.watcherNote() == c.proxy) t.setWatcherNote(kNoSlot);
    colliders_[c.proxy] = nullptr;
    records_[c.proxy].rigidbody = nullptr;
    ++freedSlots_;
    c.proxy = -1;
}

bool ColliderTable::stillTakingPart(int32_t slot, uint32_t incarnation) const {
    return records_[slot].incarnation == incarnation &&
           !colliders_[slot]->gameObject().isDestroyPending();
}

void ColliderTable::compactIfSparse() {
    const int32_t live = int32_t(records_.size()) - freedSlots_;
    if (freedSlots_ < kCompactAfter || freedSlots_ < live) return;
    forgetDisplaced();
    // The slots still to be read move with their records.
    for (int32_t s : pendingSlots_)
        records_[s].pendingAcrossCompaction = colliders_[s] != nullptr;
    pendingSlots_.clear();
    int32_t w = 0;
    for (int32_t s = 0; s < int32_t(records_.size()); ++s) {
        if (!colliders_[s]) continue;
        if (w != s) {
            colliders_[w] = colliders_[s];
            records_[w] = records_[s];
            grid_.moveSlot(s, w);
            if (Transform& t = colliders_[w]->transform(); t.watcherNote() == s)
                t.setWatcherNote(w);
        }
        colliders_[w]->proxy = w;
        ++w;
    }
    for (int32_t s = 0; s < w; ++s)
        if (records_[s].pendingAcrossCompaction) {
            records_[s].pendingAcrossCompaction = false;
            pendingSlots_.push_back(s);
        }
    colliders_.resize(w);
    records_.resize(w);
    grid_.truncate(w);
    displaced_.truncate(w);
    grid_.relinkAll();
    freedSlots_ = 0;
    activeBodies_.clear();
    for (int32_t s = 0; s < w; ++s)
        if (records_[s].listedActive) activeBodies_.push_back(s);
}

uint32_t ColliderTable::activeBodyLayers() {
    if (!bodyLayersKnown_) {
        bodyLayers_ = 0;
        for (int32_t s : activeBodies_)
            bodyLayers_ |= grid_.circle(s).layerBit;
        bodyLayersKnown_ = true;
    }
    return bodyLayers_;
}

// ---- the sync ----

// Inline: every body and every moved collider is queued at every step.
inline void ColliderTable::queue(int32_t slot) {
    if (records_[slot].incarnation == 0) return;
    uint64_t& word = queuedBits_[size_t(slot) >> 6];
    const uint64_t bit = uint64_t(1) << (slot & 63);
    if (word & bit) return;
    word |= bit;
    toSync_.push_back(slot);
}

// In slot order, so that the grid's chains are built the same way every run.
void ColliderTable::sync(bool forStep) {
    if (forStep) {
        stepBodies_.clear();
        grid_.newStep();
    }
    toSync_.clear();
    readJournal(false);
    for (int32_t s : pendingSlots_)
        queue(s);
    if (forStep) pendingSlots_.clear();
    forgetDisplaced();
    bodyLayersKnown_ = false;
    for (int32_t s : activeBodies_)
        queue(s);
    inSlotOrder();
    for (int32_t s : toSync_) {
        Record& r = records_[s];
        r.movedSinceSync = false;
        if (r.incarnation == 0) continue;
        CircleCollider2D& c = *colliders_[s];
        GameObject& obj = c.gameObject();
        if (obj.isDestroyPending()) {
            suspend(s);
            continue;
        }
        const Circle circle = worldCircleOf(c);
        grid_.place(s, circle.centre, circle.radius, layerBit(obj.layer()));
        // Nearly every collider sits on its object's centre: no call for those.
        if (!(c.offset() == Vec2())) noteOffset(c, circle.centre);
        r.trigger = c.isTrigger();
        if (forStep && r.body) stepBodies_.push_back(s);
    }
}

// A crowded step queues thousands of slots (every body, every pickup taken
// and put back): reading them back from their bits costs a pass over one
// word per 64 slots, where sorting them cost a few percent of the step. A
// few among many slots are sorted.
void ColliderTable::inSlotOrder() {
    if (toSync_.empty()) return;
    if (toSync_.size() * 16 < queuedBits_.size()) {
        for (int32_t s : toSync_)
            queuedBits_[size_t(s) >> 6] = 0;
        std::sort(toSync_.begin(), toSync_.end());
        return;
    }
    toSync_.clear();
    for (size_t w = 0; w < queuedBits_.size(); ++w)
        for (uint64_t bits = queuedBits_[w]; bits; bits &= bits - 1)
            toSync_.push_back(int32_t(w * 64 + size_t(__builtin_ctzll(bits))));
    std::fill(queuedBits_.begin(), queuedBits_.end(), 0);
}

void ColliderTable::readJournal(bool noteWhere) {
    if (!world_ || world_->placementJournal().empty()) return;
    for (GameObject* obj : world_->placementJournal())
        if (obj) takeColliders(*obj, noteWhere);
    world_->clearPlacementJournal();
}

void ColliderTable::takeColliders(GameObject& obj, bool noteWhere) {
    const uint8_t bits = obj.transform().watchBits();
    if (bits & kWatchSelf) {
        auto take = [&](int32_t slot) {
            pendingSlots_.push_back(slot);
            if (noteWhere) {
                records_[slot].movedSinceSync = true;
                noteDisplaced(slot);
            }
        };
        if (const int32_t slot = obj.transform().watcherNote(); slot >= 0)
            take(slot);
        else if (slot == kSeveralSlots)
            for (const auto& component : obj.components())
                if (auto* c = detail::componentAs<CircleCollider2D>(*component); c && c->proxy >= 0)
                    take(c->proxy);
        // A parent may have changed since the collider came.
        watch(obj);
    }
    if (bits & kWatchSubtree)
        for (GameObject* child : obj.children())
            takeColliders(*child, noteWhere);
}

void ColliderTable::noteDisplaced(int32_t slot) {
    if (!grid_.filed(slot)) return;
    const Vec2 at = colliders_[slot]->transform().position().xy();
    // A place that is not finite is no distance from anything: never the
    // nearest.
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
        displaced_.unfile(slot);
        return;
    }
    if (!displaced_.filed(slot)) displacedSlots_.push_back(slot);
    displaced_.place(slot, at, 0, grid_.circle(slot).layerBit);
    const bool first = displacedSlots_.size() == 1;
    displacedLo_ = first ? at : Vec2{std::min(displacedLo_.x, at.x), std::min(displacedLo_.y, at.y)};
    displacedHi_ = first ? at : Vec2{std::max(displacedHi_.x, at.x), std::max(displacedHi_.y, at.y)};
}

void ColliderTable::forgetDisplaced() {
    for (int32_t s : displacedSlots_)
        displaced_.unfile(s);
    displacedSlots_.clear();
}

}  // namespace platform::physics_detail
