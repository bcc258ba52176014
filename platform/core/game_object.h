// Scene objects: a name, a tag, a layer, an active flag, a place in a
// hierarchy, a transform and a list of components.
//
// Objects are made and destroyed through their World. Destroy is deferred to
// the end of the frame; until then the object still answers every call.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/transform.h"

namespace platform {

class World;

class GameObject final : public Entity {
  public:
    // In recycled memory, as the objects themselves are, so that a clone's
    // lists take nothing from the heap either.
    using ChildList = std::vector<GameObject*, recycled::Allocator<GameObject*>>;
    using ComponentList =
        std::vector<std::unique_ptr<Component>, recycled::Allocator<std::unique_ptr<Component>>>;

    std::string name;
    std::string tag;

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Showing runs creation (first time) and enable callbacks in the whole
    // subtree that becomes active; hiding runs the disable callbacks.
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    // Keeps the local values; the world position moves with the new parent.
    void setParent(GameObject* parent);
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const { return children_.at(index); }
    const ChildList& children() const { return children_; }
    GameObject* findChild(const std::string& childName) const;

    // Lists the object in its world's placement journal when a reader
    // watches its transform (Transform::watchBits): called for changes of the
    // transform, the parent, the layer and the destroy state, and by
    // components whose own change alters what the object covers (a
    // collider's radius). Wakes the components asleep on it or below it
    // (Component::sleepUntilMoved).
    void notePlacementChanged();

    // The physics event handlers its components have (Component::physicsHooks),
    // all together: an object none of whose components hears an event (a
    // food dot) is passed over without reading them. Components only join an
    // object, so it only grows.
    uint8_t physicsHooksHere() const { return physicsHooksHere_; }

    bool compareTag(const std::string& t) const { return tag == t; }
    bool isDestroyPending() const { return destroyPending_; }
    bool keepAlive() const { return keepAlive_; }

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (T* t = detail::componentAs<T>(*c)) return t;
        return nullptr;
    }
    // Depth first, this object first; hidden objects are included.
    template <class T>
    T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) return t;
        for (GameObject* c : children_)
            if (T* t = c->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    const ComponentList& components() const { return components_; }

  private:
    friend class World;
    friend class Component;
    GameObject(World& world, std::string name);

    void attach(std::unique_ptr<Component> component);
    // Runs creation/enable or disable callbacks after a change of the
    // effective active state of this subtree.
    void propagateActivation(bool nowActive);
    // Wakes the components asleep on this object and below it.
    void wakeSleepers();

    World* world_;
    Transform transform_;
    int layer_ = 0;
    uint8_t physicsHooksHere_ = 0;
    bool activeSelf_ = true;
    bool keepAlive_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;      // callbacks done, memory freed at the end of the batch
    bool lifecycleLive_ = false;  // false while its scene is still being built
    GameObject* parent_ = nullptr;
    ChildList children_;
    ComponentList components_;
    size_t slot_ = 0;            // index in the world's object list
    int32_t journalIndex_ = -1;  // in the world's placement journal; -1: not listed
};

// A root and a root's child (a dropped dot under its holder, a label on a
// body) in one step, without a call into the walk up the parents.
inline Vec3 Transform::position() const {
    const GameObject* p = owner_->parent();
    if (!p) return localPosition_;
    const Transform& pt = p->transform();
    return p->parent() ? pt.transformPoint(localPosition_) : pt.toParent(localPosition_);
}

inline void Transform::setPosition(Vec3 world) {
    const GameObject* p = owner_->parent();
    if (!p) return assign(localPosition_, world);
    const Transform& pt = p->transform();
    assign(localPosition_, p->parent() ? pt.inverseTransformPoint(world) : pt.parentToLocal(world));
}

}  // namespace platform
