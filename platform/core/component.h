// Components: the behaviour attached to scene objects.
//
// Life cycle, in the order the engine guarantees:
//   awake      once, when the object is first active in the hierarchy (for a
//              scene, after every object of the scene exists)
//   onEnable / onDisable   on every change of the effective active state
//   start      once, before the first fixedUpdate or update
//   fixedUpdate, update, onGui      every fixed step, frame, GUI pass
//   onDestroy  when the object goes (only if awake ran)
//
// A component that is cloned is copy-constructed; one that holds Ref fields
// pointing into its own hierarchy overrides remapRefs so a clone points at
// the clone's parts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/entity.h"
#include "platform/core/math.h"
#include "platform/core/type_slot.h"

namespace platform {

class GameObject;
class Transform;
class World;
class Collider2D;
class CloneMap;
struct Time;

class Component : public Entity {
  public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    // False only between construction and addComponent.
    bool attached() const { return owner_ != nullptr; }
    Transform& transform() const;
    World& world() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Skips this component's fixed updates until its object or one above it
    // is moved, turned, scaled, given another parent or layer, or until the
    // component is enabled again. For a behaviour whose fixed step has
    // nothing to do while nothing moved it (a dot that came to rest), which
    // would otherwise cost a call and a look at its place every step. A
    // component woken during a step takes its turn in that step as usual.
    void sleepUntilMoved();
    bool asleep() const { return fixedAsleep_; }
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Named timers, in scaled time. They end with the object; several with the
    // same name may be pending, and cancelling a name cancels them all.
    void invoke(std::string_view name, double delay, std::function<void()> fn);
    void invokeRepeating(std::string_view name, double delay, double interval,
                         std::function<void()> fn);
    void cancelInvoke(std::string_view name);
    void cancelAllInvokes();
    bool isInvoking(std::string_view name) const;

    // Life-cycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void onGui() {}
    virtual void onDestroy() {}

    // Physics events, delivered after the physics step to the components of
    // both objects. `other` is the collider of the other object.
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void onTriggerStay2D(Collider2D& /*other*/) {}
    virtual void onCollisionEnter2D(Collider2D& /*other*/) {}
    virtual void onCollisionStay2D(Collider2D& /*other*/) {}

    // Cloning support. Implemented by CloneableComponent<T>.
    virtual std::unique_ptr<Component> cloneComponent() const = 0;
    virtual void remapRefs(const CloneMap& /*map*/) {}

    // Which of fixedUpdate, update and onGui this kind of component has: the
    // world calls each only on the components that have it, which most do not.
    enum FrameHook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kGuiHook = 4 };
    virtual uint8_t frameHooks() const { return kFixedUpdateHook | kUpdateHook | kGuiHook; }
    // Which physics events this kind of component has a handler for: the
    // physics skips the others, which most components are (a crowded step
    // delivers thousands of events, each to every component of two objects).
    enum PhysicsHook : uint8_t {
        kTriggerEnterHook = 1,
        kTriggerStayHook = 2,
        kCollisionEnterHook = 4,
        kCollisionStayHook = 8
    };
    uint8_t physicsHooks() const { return physicsHooks_; }
    // A number for the most derived type, or kUnknownType; getComponent
    // remembers per number whether it is a T instead of asking dynamic_cast.
    // Kept in the component rather than asked of a virtual: getComponent runs
    // many times a frame (layout, label fades, the physics' journal).
    static constexpr size_t kUnknownType = ~size_t(0);
    size_t concreteType() const { return concreteType_; }

  protected:
    size_t concreteType_ = kUnknownType;  // set by Behaviour, the most derived last
    uint8_t physicsHooks_ = 0xff;         // likewise; every event for a type unknown

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not
    bool inLive_ = false;         // listed in the world's update list
    bool fixedAsleep_ = false;    // sleepUntilMoved, until woken
};

namespace detail {
// A hook counts as present when some class between Component and the most
// derived one declares it: the member pointer's class is then not Component.
template <class T>
constexpr uint8_t frameHooksOf() {
    using Hook = void (Component::*)();
    uint8_t hooks = 0;
    if (!std::is_same_v<decltype(&T::fixedUpdate), Hook>) hooks |= Component::kFixedUpdateHook;
    if (!std::is_same_v<decltype(&T::update), Hook>) hooks |= Component::kUpdateHook;
    if (!std::is_same_v<decltype(&T::onGui), Hook>) hooks |= Component::kGuiHook;
    return hooks;
}
template <class T>
constexpr uint8_t physicsHooksOf() {
    using Handler = void (Component::*)(Collider2D&);
    uint8_t hooks = 0;
    if (!std::is_same_v<decltype(&T::onTriggerEnter2D), Handler>)
        hooks |= Component::kTriggerEnterHook;
    if (!std::is_same_v<decltype(&T::onTriggerStay2D), Handler>)
        hooks |= Component::kTriggerStayHook;
    if (!std::is_same_v<decltype(&T::onCollisionEnter2D), Handler>)
        hooks |= Component::kCollisionEnterHook;
    if (!std::is_same_v<decltype(&T::onCollisionStay2D), Handler>)
        hooks |= Component::kCollisionStayHook;
    return hooks;
}
}  // namespace detail

// Derive components from this: it supplies the copy used by clone, and tells
// the world which frame hooks the type has and what its type number is.
// Derived must be the most derived class, hence final: a class derived from
// it again would be cloned as its base and share its base's remembered casts.
// A family of components shares a plain base class instead (as the colliders
// share Collider2D), each member with a Behaviour of its own.
template <class Derived, class Base = Component>
class Behaviour : public Base {
  public:
    std::unique_ptr<Component> cloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    Behaviour() {
        static_assert(std::is_final_v<Derived>,
                      "declare the component `final`; to derive from it, move what the two "
                      "share into a base class and give each its own Behaviour<T, Base>");
        this->concreteType_ = detail::typeSlot<Derived>();
        this->physicsHooks_ = detail::physicsHooksOf<Derived>();
    }
    Behaviour(const Behaviour& other) : Base(other) {
        this->concreteType_ = detail::typeSlot<Derived>();
        this->physicsHooks_ = detail::physicsHooksOf<Derived>();
    }
    uint8_t frameHooks() const override { return detail::frameHooksOf<Derived>(); }
};

namespace detail {
// `c` as a T, or nullptr: what dynamic_cast answers, asked once per concrete
// type and then remembered (the answer and the pointer offset depend on the
// two types alone, so one table serves every world).
constexpr std::ptrdiff_t kCastUnasked = PTRDIFF_MIN, kNotCastable = PTRDIFF_MAX;
constexpr size_t kTypesToCome = 32;
// A variable rather than a function's static: an empty vector is made at
// compile time, so the loops that read it test no guard first.
template <class T>
inline std::vector<std::ptrdiff_t> gCastOffsets;
// The first question for a pair of types, and components of no known type.
template <class T>
[[gnu::noinline]] T* componentAsFirstTime(Component& c) {
    const size_t type = c.concreteType();
    if (type == Component::kUnknownType) return dynamic_cast<T*>(&c);
    std::vector<std::ptrdiff_t>& offsets = gCastOffsets<T>;
    // Room for every type known so far and a few to come: a type first made
    // in the middle of a run (a popup's) then finds its row in place.
    if (type >= offsets.size())
        offsets.resize(std::max(type + 1, typeSlotCount() + kTypesToCome), kCastUnasked);
    T* t = dynamic_cast<T*>(&c);
    offsets[type] = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(&c) : kNotCastable;
    return t;
}
// The answer remembered, small enough to sit in the loops that ask it (every
// getComponent).
template <class T>
inline T* componentAs(Component& c) {
    const size_t type = c.concreteType();
    const std::vector<std::ptrdiff_t>& offsets = gCastOffsets<T>;
    if (type < offsets.size()) {
        const std::ptrdiff_t offset = offsets[type];
        if (offset == kNotCastable) return nullptr;
        if (offset != kCastUnasked)
            return reinterpret_cast<T*>(reinterpret_cast<char*>(&c) + offset);
    }
    return componentAsFirstTime<T>(c);
}
template <class T>
const T* componentAs(const Component& c) {
    return componentAs<T>(const_cast<Component&>(c));
}
}  // namespace detail

}  // namespace platform
