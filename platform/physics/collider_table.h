// The physics world's table of colliders, and the sync that keeps it where
// the game has put them.
//
// Every collider that ever took part has a slot; slots are in creation order,
// which is the order queries return and pairs are found in, so a seeded run
// repeats. Each slot's circle is filed in a grid (where the last sync saw it),
// and the table knows which slots are bodies: colliders whose object has an
// enabled Rigidbody2D, read at every step because the game moves them all
// the time. Every other collider is read only when the world's placement
// journal lists its object or one above it, so a field of resting dots costs
// nothing.
//
// Two words, two ideas: a *body* is a collider on a Rigidbody2D; a collider
// is *displaced* when the game moved it after the last sync, before the next
// one. The nearest search must see displaced colliders where they stand now,
// while the box queries keep the places of the sync; the `displaced` grid
// files them for it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collider_grid.h"

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace platform::physics_detail {

class ColliderTable {
  public:
    struct Record {
        Rigidbody2D* rigidbody = nullptr;
        // The collider's object, here beside the rest so that the pair
        // search tells two colliders of one object apart without reading
        // the colliders.
        const GameObject* object = nullptr;
        // Renewed every time the collider starts taking part, so that pairs
        // and pending events of an earlier time never match it again; 0 while
        // it takes part in nothing.
        uint32_t incarnation = 0;
        bool body = false;     // its object has an enabled Rigidbody2D
        bool trigger = false;  // as of the last sync
        // Taken from the placement journal by a reader between steps (the
        // nearest search, the look with centres) since the last sync: the
        // grid's place may be out of date. The sync reads the journal
        // itself for the rest, and places all it takes.
        bool movedSinceSync = false;
        bool pendingAcrossCompaction = false;
        // In activeBodies(): a body taking part. Kept beside the list so that
        // hiding and showing a food dot, which is no body, never searches it.
        bool listedActive = false;
    };

    ColliderTable();

    // Called through the physics world by the colliders and rigidbodies.
    void add(CircleCollider2D& c);
    void suspend(int32_t slot);
    void remove(CircleCollider2D& c);
    void refreshBody(CircleCollider2D& c);

    // Closes up freed slots, keeping creation order; never during event
    // delivery, which holds slots.
    void compactIfSparse();

    // Reads into the grid every collider that may have moved: the bodies,
    // and every collider on or below an object the placement journal lists.
    // A sync for a step also refreshes `stepBodies()` and consumes what the
    // nearest search took from the journal; one between steps leaves that
    // for the step.
    void sync(bool forStep);
    // Takes the journal's objects into the pending slots and empties it, so
    // that the next change of any of them is listed again; with
    // `noteDisplaced`, also files where each of their colliders stands now.
    void readJournal(bool noteDisplaced);

    const ColliderGrid& grid() const { return grid_; }
    ClearanceMap::Answer askClearance(Vec2 center, Vec2 size, uint32_t mask) {
        return grid_.askClearance(center, size, mask);
    }
    template <class Draw, class Exact>
    Vec2 firstClear(Vec2 size, uint32_t mask, int tries, Draw&& draw, Exact&& touchedWhereUnsure) {
        return grid_.firstClear(size, mask, tries, draw, touchedWhereUnsure);
    }
    const ColliderGrid& displaced() const { return displaced_; }
    bool anyDisplaced() const { return !displacedSlots_.empty(); }
    // Around every displaced collider's current place.
    Vec2 displacedLo() const { return displacedLo_; }
    Vec2 displacedHi() const { return displacedHi_; }

    size_t slotCount() const { return records_.size(); }
    // How many slots fit before the table must take more memory.
    size_t slotRoom() const { return records_.capacity(); }
    CircleCollider2D* collider(int32_t slot) const { return colliders_[slot]; }
    const Record& record(int32_t slot) const { return records_[slot]; }
    bool stillTakingPart(int32_t slot, uint32_t incarnation) const;
    // The centre of the slot's circle where it stands now: the grid's place
    // for a resting collider that nothing moved since the sync, computed for
    // a body (never listed, always moving) or a listed one. Exact only once
    // readJournal has taken what the journal holds.
    Vec2 centreNow(int32_t slot) const {
        const Record& r = records_[slot];
        if (r.body || r.movedSinceSync) return colliders_[slot]->worldCenter();
        const GridCircle& c = grid_.circle(slot);
        return {c.x, c.y};
    }

    // Slots of the bodies that take part, sorted.
    const std::vector<int32_t>& activeBodies() const { return activeBodies_; }
    // The layers they are on.
    uint32_t activeBodyLayers();
    // Slots of the bodies the last step's sync read.
    const std::vector<int32_t>& stepBodies() const { return stepBodies_; }
    // How far from its grid centre any collider's object may lie (a
    // collider's offset): never shrinks.
    float offsetReach() const { return offsetReach_; }

  private:
    void noteOffset(const CircleCollider2D& c, Vec2 centre);
    void setActiveBody(int32_t slot, bool active);
    void queue(int32_t slot);
    void inSlotOrder();
    void takeColliders(GameObject& obj, bool noteDisplaced);
    void noteDisplaced(int32_t slot);
    void forgetDisplaced();

    ColliderGrid grid_;
    // By slot. The colliders sit apart from the rest of their records
    // because queries read them for every hit.
    std::vector<CircleCollider2D*> colliders_;  // null: freed, waiting for compaction
    std::vector<Record> records_;
    int32_t freedSlots_ = 0;
    uint32_t lastIncarnation_ = 0;

    World* world_ = nullptr;  // of the colliders, once one came
    std::vector<int32_t> activeBodies_;
    std::vector<int32_t> toSync_;
    std::vector<uint64_t> queuedBits_;  // one per slot: in toSync_; clear between syncs
    std::vector<int32_t> stepBodies_;
    uint32_t bodyLayers_ = 0;  // recounted when unknown
    bool bodyLayersKnown_ = false;

    // The nearest search reads the journal as it goes and keeps here what
    // the sync would have read from it: the slots of the colliders on or
    // below the listed objects.
    std::vector<int32_t> pendingSlots_;
    // Where the displaced colliders stand now, by slot. Emptied at every sync.
    ColliderGrid displaced_;
    std::vector<int32_t> displacedSlots_;
    Vec2 displacedLo_, displacedHi_;
    float offsetReach_ = 0;
};

}  // namespace platform::physics_detail
