// Identity and weak handles.
//
// Every scene object and every component is an Entity with a slot in one
// process-wide table. It is the one table all worlds share, on purpose: a
// Ref is checked on every use without knowing its world (a pointer and an
// id, nothing more), an entity is made by a copy or a clone where no world is
// at hand, and with ids unique across worlds a Ref from one world can never
// read as alive an entity of another. A slot's generation moves on when its
// entity is freed, so a Ref<T> to something destroyed reads as empty and is
// never dereferenced. Objects are freed at the end of the frame in which
// they were destroyed, which makes "the handle is still valid" exactly the
// test for "the thing still exists".
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/core/assert.h"
#include "platform/core/recycled_memory.h"

namespace platform {

struct EntityId {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    constexpr bool operator==(const EntityId&) const = default;
};

class Entity {
  public:
    EntityId entityId() const { return id_; }

    // Objects and components come and go all the time (a split clones a
    // body, a merge destroys it): their memory is recycled by size.
    static void* operator new(size_t bytes) { return recycled::allocate(bytes); }
    static void operator delete(void* p, size_t bytes) noexcept { recycled::release(p, bytes); }

  protected:
    Entity();
    // A copy is a new entity: it takes a slot of its own, never the source's.
    Entity(const Entity&);
    Entity& operator=(const Entity&) { return *this; }
    virtual ~Entity();

  private:
    EntityId id_;
};

namespace detail {
// The table's generations by slot, where they stand now. Every handle's
// liveness test reads them, several times per component per frame, so the
// test is inline rather than a call into the table. A freed slot's
// generation has moved on, so it never matches an id it handed out.
struct GenerationView {
    const uint32_t* data = nullptr;
    uint32_t size = 0;
};
inline GenerationView gGenerations;
inline bool isAlive(EntityId id) {
    return id.index < gGenerations.size && gGenerations.data[id.index] == id.generation;
}
size_t liveEntityCount();
}  // namespace detail

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) id_ = static_cast<const Entity*>(p)->entityId();
    }
    // Only towards a base: a handle to a Button may be kept as a handle to a
    // Component, never the other way round without refCast.
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return id_.index != 0 && detail::isAlive(id_) ? ptr_ : nullptr; }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const {
        T* p = get();
        SPIN_ASSERT(p,
                    "dereferenced a handle to a destroyed or empty entity: test the Ref (if (ref)) "
                    "before using it");
        return p;
    }
    T& operator*() const { return *operator->(); }
    void reset() { *this = Ref(); }

    // Identity comparison; two empty handles compare equal, so do two stale
    // handles to the same slot.
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return get() == p; }
    EntityId id() const { return id_; }

  private:
    EntityId id_;
    T* ptr_ = nullptr;
};

// The handle as a handle to a T, which the entity must be a kind of; empty
// when it is not (or is gone), never a pointer to the wrong type.
template <class T, class U>
Ref<T> refCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.get()));
}

}  // namespace platform
