#include "platform/physics/physics_world2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider_grid.h"

namespace platform {
using physics_detail::ColliderGrid;
using physics_detail::GridCircle;

namespace {
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
constexpr float kPushableDensity = 1;
constexpr float kUnpushableDensity = 1000;
// A body the solver moved less than this was not pushed: its transform stays
// exactly as the game set it, free of the drive's rounding.
constexpr float kPushedDistance = 1e-4f;
// Solids the solver has pressed together stop this far short of overlapping
// (Box2D's slop); within it they still touch, so a resting contact does not
// flicker.
constexpr float kContactSkin = b2_linearSlop;
// Freed slots are closed up once they outnumber the live ones and this.
constexpr int32_t kCompactAfter = 256;
// What the physics asks of a transform it watches (Transform::watchBits):
// the object carries a collider, or some object below it does.
constexpr uint8_t kWatchSelf = 1, kWatchSubtree = 2;

enum class EventKind : uint8_t { TriggerEnter, TriggerStay, CollisionEnter, CollisionStay };

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}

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
}  // namespace

struct PhysicsWorld2D::Impl {
    struct Record {
        Rigidbody2D* rigidbody = nullptr;
        b2Body* body = nullptr;  // solid colliders only
        // Renewed every time the collider starts taking part, so that pairs
        // and pending events of an earlier time never match it again; 0 while
        // it takes part in nothing.
        uint32_t incarnation = 0;
        bool mover = false;     // its object has an enabled Rigidbody2D
        bool trigger = false;   // as of the last sync
        bool pushable = false;  // a mover its Rigidbody2D lets the solver push
        bool queued = false;    // in `toSync` of the sync running now
        bool pendingAcrossCompaction = false;
        Vec2 target;            // the centre the game asked for in this step
        // A moving body is not told of the game's moves while nothing is
        // solved; it is placed here when a solve starts.
        bool parked = false;
        Vec2 parkedAt;
    };
    struct Pair {
        uint64_t key;  // the two incarnations, lower first
        int32_t a, b;  // slots; a has the lower incarnation
        uint32_t incA, incB;
        bool trigger;
        bool fresh;
    };

    // The solver separates a pair only when one side may be pushed; other
    // pairs still touch and report, at exactly the places the game gave.
    // PreSolve is the one callback in which Box2D lets a contact change.
    struct SolveFilter : b2ContactListener {
        const Impl* impl = nullptr;
        void PreSolve(b2Contact* contact, const b2Manifold*) override {
            if (!impl->pushableBody(contact->GetFixtureA()) &&
                !impl->pushableBody(contact->GetFixtureB()))
                contact->SetEnabled(false);
        }
    };

    b2World box2d{b2Vec2(0, 0)};
    SolveFilter solveFilter;
    ColliderGrid grid;
    // By slot, in creation order. The colliders sit apart from the rest of
    // their records because queries read them for every hit.
    std::vector<CircleCollider2D*> colliders;  // null: freed, waiting for compaction
    std::vector<Record> records;
    int32_t freedSlots = 0;
    uint32_t lastIncarnation = 0;

    // The colliders are read only where something changed: the movers at
    // every step, the others when their world's placement journal lists
    // their object or one above it (the dots at rest, nearly all, cost
    // nothing).
    World* world = nullptr;             // of the colliders, once one came
    std::vector<int32_t> activeMovers;  // slots of taking-part movers, sorted
    std::vector<int32_t> toSync;        // this sync's slots
    std::vector<int32_t> movers;        // slots of active movers, refreshed by each sync
    // Whether this step has a body the solver may push. Box2D's only output
    // is where it pushes such bodies; without one (the whole game: its bodies
    // shove nothing) it is not stepped, and its moving bodies are left where
    // they are until a solve starts, which places them where the game had
    // them in the step before and drives them on from there.
    bool solving = false;
    // Whether Box2D's list of moved proxies was emptied without a step since
    // the last solve (forgetBox2dMoves).
    bool movesForgotten = false;
    std::vector<Pair> pairs;  // this step's overlaps, sorted by key
    std::vector<uint64_t> previousKeys;

    // The nearest search reads the placement journal as it goes (so that a
    // later change of the same object is listed again) and keeps here what
    // the sync would have read from it: the slots of the colliders on or
    // below the listed objects.
    std::vector<int32_t> pendingSlots;
    // Where the colliders the game moved since the sync stand now, by slot:
    // the grid keeps their places as of the sync, which the box tests use,
    // while the search measures the objects' places. Emptied at every sync.
    ColliderGrid moved;
    std::vector<int32_t> movedSlots;
    Vec2 movedLo, movedHi;  // around them all
    // The layers the active movers are filed on; recounted when unknown.
    uint32_t moverLayers = 0;
    bool moverLayersKnown = false;
    // How far from its grid centre any other collider's object may lie
    // (a collider's offset): never shrinks.
    float offsetReach = 0;

    std::vector<uint64_t> hitBits;  // one bit per slot, all clear between queries
    std::vector<Collider2D*> queryOut;

    Impl() {
        box2d.SetAllowSleeping(false);
        solveFilter.impl = this;
        box2d.SetContactListener(&solveFilter);
        movers.reserve(64);
        pairs.reserve(256);
        previousKeys.reserve(256);
    }

    // ---- the collider table ----

    bool pushableBody(b2Fixture* f) const {
        auto* c = reinterpret_cast<const CircleCollider2D*>(f->GetBody()->GetUserData().pointer);
        return records[c->proxy].pushable;
    }

    void add(CircleCollider2D& c) {
        if (c.proxy < 0) {
            c.proxy = grid.addSlot();
            moved.addSlot();
            records.emplace_back();
            colliders.push_back(&c);
            hitBits.resize((records.size() + 63) / 64, 0);
        }
        Record& r = records[c.proxy];
        if (r.incarnation != 0) return;
        world = &c.world();
        r.incarnation = ++lastIncarnation;
        r.trigger = c.isTrigger();
        refreshMover(c);
        const Circle circle = worldCircleOf(c);
        grid.place(c.proxy, circle.centre, circle.radius, layerBit(c.gameObject().layer()));
        noteOffset(c, circle.centre);
        moved.unfile(c.proxy);  // the grid has it where it stands
    }

    void noteOffset(const CircleCollider2D& c, Vec2 centre) {
        if (c.offset() == Vec2()) return;
        const Vec3 at = c.transform().position();
        offsetReach = std::max(offsetReach, distance(centre, at.xy()));
    }

    // Asks the object and those above it to report their changes. Movers
    // are read at every step and need not report theirs.
    static void watch(GameObject& obj) {
        obj.transform().addWatchBits(kWatchSelf);
        for (GameObject* p = obj.parent(); p; p = p->parent())
            p->transform().addWatchBits(kWatchSubtree);
    }

    void refreshMover(CircleCollider2D& c) {
        Record& r = records[c.proxy];
        r.rigidbody = c.gameObject().getComponent<Rigidbody2D>();
        r.mover = r.rigidbody && r.rigidbody->enabled();
        if (r.mover)
            c.gameObject().transform().removeWatchBits(kWatchSelf);
        else
            watch(c.gameObject());
        setActiveMover(c.proxy, r.mover && r.incarnation != 0);
        // Read at the next sync: its Box2D body changes with the kind.
        c.gameObject().notePlacementChanged();
    }

    void setActiveMover(int32_t slot, bool active) {
        auto at = std::lower_bound(activeMovers.begin(), activeMovers.end(), slot);
        const bool listed = at != activeMovers.end() && *at == slot;
        if (active && !listed) activeMovers.insert(at, slot);
        if (!active && listed) activeMovers.erase(at);
        if (active != listed) moverLayersKnown = false;
    }

    void suspend(int32_t slot) {
        Record& r = records[slot];
        r.incarnation = 0;
        setActiveMover(slot, false);
        grid.unfile(slot);
        moved.unfile(slot);
        destroyBody(r);
    }

    void remove(CircleCollider2D& c) {
        if (c.proxy < 0) return;
        suspend(c.proxy);
        colliders[c.proxy] = nullptr;
        records[c.proxy].rigidbody = nullptr;
        ++freedSlots;
        c.proxy = -1;
    }

    void destroyBody(Record& r) {
        if (!r.body) return;
        SPIN_ASSERT(!box2d.IsLocked(), "a collider changed during the physics step itself");
        box2d.DestroyBody(r.body);
        r.body = nullptr;
    }

    // Closes up freed slots, keeping creation order, which the queries
    // return; never during event delivery, which holds slots.
    void compactIfSparse() {
        const int32_t live = int32_t(records.size()) - freedSlots;
        if (freedSlots < kCompactAfter || freedSlots < live) return;
        forgetMoved();
        // The slots still to be read move with their records.
        for (int32_t s : pendingSlots)
            records[s].pendingAcrossCompaction = colliders[s] != nullptr;
        pendingSlots.clear();
        int32_t w = 0;
        for (int32_t s = 0; s < int32_t(records.size()); ++s) {
            if (!colliders[s]) continue;
            if (w != s) {
                colliders[w] = colliders[s];
                records[w] = records[s];
                grid.moveSlot(s, w);
            }
            colliders[w]->proxy = w;
            ++w;
        }
        for (int32_t s = 0; s < w; ++s)
            if (records[s].pendingAcrossCompaction) {
                records[s].pendingAcrossCompaction = false;
                pendingSlots.push_back(s);
            }
        colliders.resize(w);
        records.resize(w);
        grid.truncate(w);
        moved.truncate(w);
        grid.relinkAll();
        freedSlots = 0;
        activeMovers.clear();
        for (int32_t s = 0; s < w; ++s)
            if (records[s].mover && records[s].incarnation != 0) activeMovers.push_back(s);
    }

    // ---- before the step ----

    // Reads the colliders that may have moved into the grid and, for a
    // step, into their Box2D bodies: the movers, and every collider on or
    // below an object the placement journal lists. They are read in slot
    // order, as Box2D must be told of them in the same order every run. A
    // sync between steps leaves the journal for the step, which must still
    // bring the Box2D bodies along.
    void syncAll(float dt, bool forStep) {
        if (forStep) {
            movers.clear();
            solving = false;
            for (int32_t s : activeMovers)
                solving = solving || records[s].rigidbody->pushable;
        }
        toSync.clear();
        readJournal(false);
        for (int32_t s : pendingSlots)
            queue(s);
        if (forStep) pendingSlots.clear();
        forgetMoved();
        moverLayersKnown = false;
        for (int32_t s : activeMovers)
            queue(s);
        std::sort(toSync.begin(), toSync.end());
        for (int32_t s : toSync) {
            Record& r = records[s];
            r.queued = false;
            if (r.incarnation == 0) continue;
            CircleCollider2D& c = *colliders[s];
            GameObject& obj = c.gameObject();
            if (obj.isDestroyPending()) {
                suspend(s);
                continue;
            }
            const Circle circle = worldCircleOf(c);
            const Vec2 centre = circle.centre;
            const float radius = circle.radius;
            grid.place(s, centre, radius, layerBit(obj.layer()));
            noteOffset(c, centre);
            r.trigger = c.isTrigger();
            if (!forStep) continue;
            r.target = centre;
            if (r.mover) movers.push_back(s);
            syncBody(s, centre, radius, dt);
        }
    }

    void queue(int32_t slot) {
        Record& r = records[slot];
        if (r.queued || r.incarnation == 0) return;
        r.queued = true;
        toSync.push_back(slot);
    }

    // Takes the journal's objects into pendingSlots and empties it, so
    // that the next change of any of them is listed again; with
    // `noteWhere`, also files where each of their colliders stands now.
    void readJournal(bool noteWhere) {
        if (!world || world->placementJournal().empty()) return;
        for (GameObject* obj : world->placementJournal())
            if (obj) takeColliders(*obj, noteWhere);
        world->clearPlacementJournal();
    }

    void takeColliders(GameObject& obj, bool noteWhere) {
        const uint8_t bits = obj.transform().watchBits();
        if (bits & kWatchSelf) {
            for (const auto& component : obj.components())
                if (auto* c = detail::componentAs<CircleCollider2D>(*component); c && c->proxy >= 0) {
                    pendingSlots.push_back(c->proxy);
                    if (noteWhere) noteMoved(c->proxy);
                }
            // A parent may have changed since the collider came.
            watch(obj);
        }
        if (bits & kWatchSubtree)
            for (GameObject* child : obj.children())
                takeColliders(*child, noteWhere);
    }

    void noteMoved(int32_t slot) {
        if (!grid.filed(slot)) return;
        const Vec2 at = colliders[slot]->transform().position().xy();
        // A place that is not finite is no distance from anything: never the
        // nearest.
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
            moved.unfile(slot);
            return;
        }
        if (!moved.filed(slot)) movedSlots.push_back(slot);
        moved.place(slot, at, 0, grid.circle(slot).layerBit);
        movedLo = movedSlots.size() == 1 ? at : Vec2{std::min(movedLo.x, at.x), std::min(movedLo.y, at.y)};
        movedHi = movedSlots.size() == 1 ? at : Vec2{std::max(movedHi.x, at.x), std::max(movedHi.y, at.y)};
    }

    void forgetMoved() {
        for (int32_t s : movedSlots)
            moved.unfile(s);
        movedSlots.clear();
    }

    void syncBody(int32_t slot, Vec2 centre, float radius, float dt) {
        Record& r = records[slot];
        const bool wanted = !r.trigger;
        const b2BodyType type = r.mover ? b2_dynamicBody : b2_staticBody;
        if (r.body && (!wanted || r.body->GetType() != type)) destroyBody(r);
        if (!wanted) return;
        r.pushable = r.mover && r.rigidbody->pushable;
        const float density = r.pushable || !r.mover ? kPushableDensity : kUnpushableDensity;
        if (!r.body) {
            createBody(slot, centre, radius, type, density);
            return;
        }
        b2Fixture* fixture = r.body->GetFixtureList();
        auto* shape = static_cast<b2CircleShape*>(fixture->GetShape());
        const bool reshaped = shape->m_radius != radius;
        if (reshaped) shape->m_radius = radius;
        if (type == b2_staticBody) {
            // SetTransform also refits the broad-phase box to a new radius.
            if (reshaped || r.body->GetPosition() != toB2(centre))
                r.body->SetTransform(toB2(centre), 0);
            return;
        }
        if (reshaped || fixture->GetDensity() != density) {
            fixture->SetDensity(density);
            r.body->ResetMassData();
        }
        if (!solving) {
            r.parked = true;
            r.parkedAt = centre;
            return;
        }
        if (r.parked) {
            r.parked = false;
            r.body->SetTransform(toB2(r.parkedAt), 0);
            r.body->SetLinearVelocity(b2Vec2(0, 0));
        }
        const b2Vec2 delta = toB2(centre) - r.body->GetPosition();
        if (delta.LengthSquared() > kTeleportDistance * kTeleportDistance) {
            r.body->SetTransform(toB2(centre), 0);
            r.body->SetLinearVelocity(b2Vec2(0, 0));
        } else {
            r.body->SetLinearVelocity((1.0f / dt) * delta);
        }
    }

    void createBody(int32_t slot, Vec2 centre, float radius, b2BodyType type, float density) {
        Record& r = records[slot];
        r.parked = false;
        b2BodyDef def;
        def.type = type;
        def.position = toB2(centre);
        def.fixedRotation = true;
        def.allowSleep = false;
        def.userData.pointer = reinterpret_cast<uintptr_t>(colliders[slot]);
        r.body = box2d.CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = radius;
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = density;
        fixture.friction = 0;
        fixture.restitution = 0;
        r.body->CreateFixture(&fixture);
    }

    // ---- after the step ----

    // Hands the solver's separation of pushed bodies back to their transforms.
    void writeBack() {
        for (int32_t s : movers) {
            Record& r = records[s];
            if (!r.body || !r.pushable) continue;
            const b2Vec2 p = r.body->GetPosition();
            const Vec2 shift{p.x - r.target.x, p.y - r.target.y};
            if (shift.lengthSquared() <= kPushedDistance * kPushedDistance) continue;
            Transform& t = colliders[s]->transform();
            t.setPosition(t.position() + Vec3(shift, 0));
            const GridCircle& c = grid.circle(s);
            grid.place(s, {p.x, p.y}, c.r, c.layerBit);
        }
    }

    // Box2D empties its list of moved proxies only when it steps, so in a
    // world it never steps every body made would stay on the list, and every
    // body destroyed would be looked for along all of it. Emptied here, with
    // no pair asked for; a solve that starts later touches every proxy again
    // first, so that it finds each pair as if the list had been kept.
    void forgetBox2dMoves() {
        struct NoPairs {
            void AddPair(void*, void*) {}
        } none;
        // GetContactManager is const only; the world itself is ours to change.
        const_cast<b2ContactManager&>(box2d.GetContactManager()).m_broadPhase.UpdatePairs(&none);
        movesForgotten = true;
    }
    void touchEveryProxy() {
        for (b2Body* b = box2d.GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                f->Refilter();
        movesForgotten = false;
    }

    void addPair(int32_t a, int32_t b, bool trigger) {
        uint32_t ia = records[a].incarnation, ib = records[b].incarnation;
        if (ib < ia) {
            std::swap(a, b);
            std::swap(ia, ib);
        }
        pairs.push_back({(uint64_t(ia) << 32) | ib, a, b, ia, ib, trigger, true});
    }

    // Every overlap with a mover on at least one side, from the places the
    // step left. Box2D's own contact list would do for solids, but it learns
    // of a touch or a parting only in the step after (its contacts update at
    // the start of a step), and it has no triggers.
    void gatherPairs() {
        pairs.clear();
        for (int32_t a : movers) {
            if (!grid.filed(a)) continue;
            const GridCircle ca = grid.circle(a);
            const bool aTrigger = records[a].trigger;
            const float reach = ca.r + kContactSkin;
            grid.forEachNear({ca.x - reach, ca.y - reach}, {ca.x + reach, ca.y + reach},
                             [&](int32_t b, const GridCircle& cb) {
                                 // Most candidates are out of any pair's reach: they
                                 // are told apart before their record is read.
                                 const float dx = cb.x - ca.x, dy = cb.y - ca.y;
                                 const float d2 = dx * dx + dy * dy;
                                 const float reachAny = ca.r + cb.r + kContactSkin;
                                 if (d2 > reachAny * reachAny || b == a) return;
                                 const Record& rb = records[b];
                                 const bool trigger = aTrigger || rb.trigger;
                                 const float rr = ca.r + cb.r + (trigger ? 0 : kContactSkin);
                                 if (d2 > rr * rr) return;
                                 if (rb.mover && b < a) return;  // found from b's side
                                 if (&colliders[b]->gameObject() == &colliders[a]->gameObject())
                                     return;
                                 addPair(a, b, trigger);
                             });
        }
        std::sort(pairs.begin(), pairs.end(),
                  [](const Pair& x, const Pair& y) { return x.key < y.key; });
        for (Pair& p : pairs)
            p.fresh = !std::binary_search(previousKeys.begin(), previousKeys.end(), p.key);
        previousKeys.clear();
        for (const Pair& p : pairs)
            previousKeys.push_back(p.key);
    }

    // ---- delivery ----

    bool stillTakingPart(int32_t slot, uint32_t incarnation) const {
        return records[slot].incarnation == incarnation &&
               !colliders[slot]->gameObject().isDestroyPending();
    }

    void deliver(int32_t self, uint32_t selfInc, int32_t other, uint32_t otherInc, EventKind kind) {
        for (size_t i = 0;; ++i) {
            // Any handler may have hidden, disabled or destroyed either side.
            if (!stillTakingPart(self, selfInc) || !stillTakingPart(other, otherInc)) return;
            const auto& components = colliders[self]->gameObject().components();
            if (i >= components.size()) return;
            Component& c = *components[i];
            if (!c.isActiveAndEnabled()) continue;
            Collider2D& otherCollider = *colliders[other];
            switch (kind) {
                case EventKind::TriggerEnter:
                    c.onTriggerEnter2D(otherCollider);
                    break;
                case EventKind::TriggerStay:
                    c.onTriggerStay2D(otherCollider);
                    break;
                case EventKind::CollisionEnter:
                    c.onCollisionEnter2D(otherCollider);
                    break;
                case EventKind::CollisionStay:
                    c.onCollisionStay2D(otherCollider);
                    break;
            }
        }
    }

    void dispatch() {
        // Handlers only add to `records` (a collider shown for the first
        // time); `pairs` is not touched until the next step.
        for (const Pair& p : pairs) {
            const EventKind kind =
                p.trigger ? (p.fresh ? EventKind::TriggerEnter : EventKind::TriggerStay)
                          : (p.fresh ? EventKind::CollisionEnter : EventKind::CollisionStay);
            deliver(p.a, p.incA, p.b, p.incB, kind);
            deliver(p.b, p.incB, p.a, p.incA, kind);
        }
    }

    // ---- queries ----

    uint32_t activeMoverLayers() {
        if (!moverLayersKnown) {
            moverLayers = 0;
            for (int32_t s : activeMovers)
                moverLayers |= grid.circle(s).layerBit;
            moverLayersKnown = true;
        }
        return moverLayers;
    }

    Collider2D* nearest(Vec3 from, Vec2 size, LayerMask mask, float limit) {
        // Nothing is nearer than a limit that is not above 0.
        if (!(limit > 0)) return nullptr;
        const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
        const Vec2 lo = from.xy() - half, hi = from.xy() + half;
        int32_t bestSlot = -1;
        float best = limit;
        // Rounding in the distances is far below this margin: a ring or a
        // circle is passed over only when it is farther than the best by more.
        auto beyond = [&](float d, float slack) {
            return d - slack > best + 1e-3f * (1 + std::fabs(best));
        };
        // `near`, when given, is a place the object lies within `slack` of:
        // far ones are passed over before their place is computed.
        auto consider = [&](int32_t s, const Vec2* near, float slack) {
            const GridCircle& c = grid.circle(s);
            const float dx = c.x - std::clamp(c.x, lo.x, hi.x);
            const float dy = c.y - std::clamp(c.y, lo.y, hi.y);
            if (!grid.filed(s) || !(c.layerBit & mask) || !(dx * dx + dy * dy <= c.r * c.r)) return;
            if (near && beyond(distance(*near, from.xy()), slack)) return;
            const float d = distance(from, colliders[s]->transform().position());
            if (bestSlot < 0 ? d < best : d < best || (d == best && s < bestSlot)) {
                best = d;
                bestSlot = s;
            }
        };
        readJournal(true);
        if (activeMoverLayers() & mask)
            for (int32_t s : activeMovers)
                consider(s, nullptr, 0);
        // Those moved since the sync, by where they are now: any distance up
        // to the limit, as the box is tested at their older places.
        if (!movedSlots.empty()) {
            const Vec2 mlo{std::max(movedLo.x, from.x - best), std::max(movedLo.y, from.y - best)};
            const Vec2 mhi{std::min(movedHi.x, from.x + best), std::min(movedHi.y, from.y + best)};
            moved.forEachOutward(
                from.xy(), mlo, mhi, mask,
                [&](int32_t s, const GridCircle& at) {
                    const Vec2 p{at.x, at.y};
                    consider(s, &p, 0);
                },
                [&](float d) { return beyond(d, 0); });
        }
        grid.forEachOutward(
            from.xy(), lo, hi, mask,
            [&](int32_t s, const GridCircle& c) {
                // One moved since the sync was measured above by its place.
                if (moved.filed(s)) return;
                const Vec2 p{c.x, c.y};
                consider(s, &p, offsetReach);
            },
            [&](float d) { return beyond(d, offsetReach); });
        return bestSlot < 0 ? nullptr : colliders[bestSlot];
    }

    // onHit(slot, hit) hears of every candidate until it returns true (stop);
    // whether it did. Hits are close to a coin toss in a food square, and a
    // branch on them costs more than the test.
    template <class OnHit>
    bool query(Vec2 center, Vec2 size, LayerMask mask, OnHit&& onHit) const {
        const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
        const Vec2 lo = center - half, hi = center + half;
        return grid.findNearOnLayers(lo, hi, mask, [&](int32_t s, const GridCircle& c) {
            const float dx = c.x - std::clamp(c.x, lo.x, hi.x);
            const float dy = c.y - std::clamp(c.y, lo.y, hi.y);
            return onHit(s, ((c.layerBit & mask) != 0) & (dx * dx + dy * dy <= c.r * c.r));
        });
    }
};

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld2D::~PhysicsWorld2D() = default;

std::span<Collider2D* const> PhysicsWorld2D::overlapBox(Vec2 center, Vec2 size, LayerMask mask) {
    Impl& m = *impl_;
    // Grown here rather than when colliders are added, so that a span the
    // caller still holds is only ever spoilt by the next query, as promised.
    if (m.queryOut.capacity() < m.records.size()) m.queryOut.reserve(m.records.size() * 2);
    m.queryOut.clear();
    int32_t first = INT32_MAX, last = -1;
    m.query(center, size, mask, [&](int32_t s, bool hit) {
        m.hitBits[s >> 6] |= uint64_t(hit) << (s & 63);
        first = hit && s < first ? s : first;
        last = hit && s > last ? s : last;
        return false;
    });
    // The bits come out in slot order, which is creation order, without a
    // sort of the hits.
    for (int32_t w = first >> 6; w <= (last >> 6) && last >= 0; ++w) {
        uint64_t bits = m.hitBits[w];
        m.hitBits[w] = 0;
        while (bits) {
            m.queryOut.push_back(m.colliders[w * 64 + __builtin_ctzll(bits)]);
            bits &= bits - 1;
        }
    }
    return m.queryOut;
}

bool PhysicsWorld2D::overlapsBox(Vec2 center, Vec2 size, LayerMask mask) const {
    return impl_->query(center, size, mask, [](int32_t, bool hit) { return hit; });
}

Collider2D* PhysicsWorld2D::overlapBoxFirst(Vec2 center, Vec2 size, LayerMask mask) {
    int32_t first = INT32_MAX;
    impl_->query(center, size, mask, [&](int32_t s, bool hit) {
        first = hit && s < first ? s : first;
        return false;
    });
    return first == INT32_MAX ? nullptr : impl_->colliders[first];
}

Collider2D* PhysicsWorld2D::nearestInBox(Vec3 from, Vec2 size, LayerMask mask, float limit) {
    return impl_->nearest(from, size, mask, limit);
}

size_t PhysicsWorld2D::overlapCount() const {
    return impl_->pairs.size();
}

void PhysicsWorld2D::syncTransforms() {
    impl_->syncAll(0, false);
}

void PhysicsWorld2D::afterFixedUpdate(World& /*world*/, float dt) {
    Impl& m = *impl_;
    m.compactIfSparse();
    m.syncAll(dt, true);
    if (m.solving) {
        if (m.movesForgotten) m.touchEveryProxy();
        m.box2d.Step(dt, kVelocityIterations, kPositionIterations);
    } else {
        m.forgetBox2dMoves();
    }
    m.writeBack();
    m.gatherPairs();
    m.dispatch();
}

void PhysicsWorld2D::beforeSceneUnload(World& /*world*/) {
    impl_->previousKeys.clear();
}

void PhysicsWorld2D::add(CircleCollider2D& c) {
    impl_->add(c);
}

void PhysicsWorld2D::suspend(CircleCollider2D& c) {
    if (c.proxy >= 0) impl_->suspend(c.proxy);
}

void PhysicsWorld2D::remove(CircleCollider2D& c) {
    impl_->remove(c);
}

void PhysicsWorld2D::bodyChanged(GameObject& obj) {
    for (const auto& component : obj.components())
        if (auto* c = detail::componentAs<CircleCollider2D>(*component); c && c->proxy >= 0)
            impl_->refreshMover(*c);
}

PhysicsWorld2D& physicsOf(World& world) {
    if (auto* physics = world.findService<PhysicsWorld2D>()) return *physics;
    return world.addService<PhysicsWorld2D>();
}

}  // namespace platform
