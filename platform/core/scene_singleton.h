// Roles that a world holds at most once: the match's controller, the menu's
// page handler, the joystick of the match... A component class names its
// role with a constant `SceneSingleton<T>` member, claims it when it is made
// and is found through the world, so two worlds in one process each see
// their own. The handle itself holds no state: what it points at lives in
// the world, as a weak reference that reads as empty once the holder is gone.
//
// Without a world argument the lookup goes through the world whose frame or
// scene load is running (World::current()), which is where game callbacks
// run. Code outside a frame (the program after a run, tests) passes its world.
#pragma once

#include "platform/core/assert.h"
#include "platform/core/world.h"

namespace platform {

template <class T>
class SceneSingleton {
  public:
    constexpr SceneSingleton() = default;

    T* get() const {
        const World* world = World::current();
        return world ? world->singleton<T>() : nullptr;
    }
    T* get(const World& world) const { return world.singleton<T>(); }
    T* operator->() const {
        T* p = get();
        SPIN_ASSERT(p,
                    "no live holder of this scene role: its object is gone or was never made; test "
                    "get() for null where the role may be empty");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    // The holder, or else the first live T of the loaded scenes, which then
    // takes the role: for roles whose holder never claims it itself.
    T* find() const {
        World* world = World::current();
        if (!world) return nullptr;
        if (T* holder = world->singleton<T>()) return holder;
        T* found = world->findObjectOfType<T>();
        if (found) world->setSingleton<T>(found);
        return found;
    }

    // `instance` becomes its world's holder of the role; a later claim wins.
    void claim(T& instance) const { instance.world().template setSingleton<T>(&instance); }
    // Gives the role up, if `instance` still holds it.
    void release(T& instance) const {
        World& world = instance.world();
        if (world.singleton<T>() == &instance) world.template setSingleton<T>(nullptr);
    }
};

}  // namespace platform
