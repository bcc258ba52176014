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

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/entity.h"
#include "platform/core/math.h"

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
    Transform& transform() const;
    World& world() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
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

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not
    bool inLive_ = false;         // listed in the world's update list
};

// Derive components from this: it supplies the copy used by clone.
template <class Derived, class Base = Component>
class Behaviour : public Base {
  public:
    std::unique_ptr<Component> cloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace platform
