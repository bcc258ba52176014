/*
 * Keeps a scene object's place in the tree, its layer, its active state and its component list
 * consistent, and tells the world when one of them changes. Hierarchy and visibility changes
 * compare the effective active state before and after, and run callbacks through the world only
 * when it flipped and the object's lifecycle is live. Placement changes wake sleeping components
 * first, then list the object in the world's journal if a reader still watches it.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/world.h"

namespace platform {

GameObject::GameObject(World& world, std::string n)
    : name(std::move(n)), world_(&world), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    SPIN_ASSERT(layer >= 0 && layer < 32,
                "layers are numbered 0 to 31: pass one of the layer numbers the scene defines");
    if (layer_ == layer) return;
    layer_ = layer;
    notePlacementChanged();
}

// Every sleeper on or below this object wakes, and the marks that led here
// go: a sleeper marks its object and those above again when it next sleeps.
void GameObject::wakeSleepers() {
    // Copied before the marks are cleared, since the two tests below still need to know which were
    // set.
    const uint8_t bits = transform_.watchBits_;
    if (!(bits & Transform::kSleeperBits)) return;
    transform_.removeWatchBits(Transform::kSleeperBits);
    if (bits & Transform::kSleeperHere)
        for (const auto& c : components_)
            c->fixedAsleep_ = false;
    if (bits & Transform::kSleeperBelow)
        for (GameObject* child : children_)
            child->wakeSleepers();
}

void GameObject::notePlacementChanged() {
    const uint8_t bits = transform_.watchBits_;
    if (bits & Transform::kSleeperBits) wakeSleepers();
    // An index of 0 or more means the object is already listed, so several changes give one entry.
    if ((bits & ~Transform::kSleeperBits) && journalIndex_ < 0 && !destroyed_)
        world_->listPlacementChange(*this);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    // Showing a child under a hidden parent flips only its own flag: was and now are both false,
    // so no callback runs.
    if (was != now && lifecycleLive_) propagateActivation(now);
}

void GameObject::propagateActivation(bool nowActive) {
    if (nowActive) {
        world_->activate(*this);
        return;
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.enabledCalled_) world_->componentDisabled(c);
    }
    world_->stopRoutinesOf(*this);
    // A child whose own flag is off was already inactive, so its subtree is passed over.
    for (GameObject* c : children_)
        if (c->activeSelf_ && c->lifecycleLive_) c->propagateActivation(false);
}

void GameObject::setParent(GameObject* parent) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so making an object its own parent is caught too.
    for (GameObject* p = parent; p; p = p->parent_)
        SPIN_ASSERT(p != this,
                    "an object cannot become a child of its own subtree: give it a parent outside "
                    "its own children");
    bool was = activeInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    notePlacementChanged();
    world_->noteLayoutChanged();
    bool now = activeInHierarchy();
    if (was != now && lifecycleLive_) propagateActivation(now);
}

GameObject* GameObject::findChild(const std::string& childName) const {
    for (GameObject* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    physicsHooksHere_ |= c.physicsHooks();
    components_.push_back(std::move(component));
    world_->structureChanged();
    if (!lifecycleLive_ || !activeInHierarchy()) return;
    World::Running running(*world_);
    c.awoken_ = true;
    c.awake();
    // Tested again because awake() may have disabled the component, hidden the object or led to
    // the enable call already.
    if (c.enabled_ && !c.enabledCalled_ && activeInHierarchy()) world_->componentEnabled(c);
}

}  // namespace platform
