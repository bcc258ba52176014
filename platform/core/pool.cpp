#include "platform/core/pool.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace platform {
namespace {
uint64_t key(EntityId id) {
    return (uint64_t(id.index) << 32) | id.generation;
}
}  // namespace

void ObjectPool::registerItem(World& world, const std::string& name, GameObject& templ,
                              GameObject* parent, int prewarm) {
    Item& item = items_[name];
    item = Item{&world, &templ, parent, {}, 0};
    item.idle.reserve(static_cast<size_t>(prewarm > 0 ? prewarm : 0) * 2);
    for (int i = 0; i < prewarm; ++i) {
        GameObject& o = make(item);
        o.setActive(false);
        item.idle.emplace_back(&o);
    }
}

GameObject& ObjectPool::make(Item& item) {
    GameObject& o = item.world->instantiate(*item.templ, item.parent.get());
    itemOf_[key(o.entityId())] = o.name = item.templ->name;
    ++item.made;
    return o;
}

GameObject* ObjectPool::take(const std::string& name) {
    auto it = items_.find(name);
    if (it == items_.end() || !it->second.templ.alive()) {
        log::systemOnce("pool-" + name, "object pool has no item named \"" + name + "\"");
        return nullptr;
    }
    Item& item = it->second;
    while (!item.idle.empty()) {
        GameObject* o = item.idle.back().get();
        item.idle.pop_back();
        if (o && !o->isDestroyPending()) {
            o->setActive(true);
            return o;
        }
    }
    GameObject& o = make(item);
    o.setActive(true);
    return &o;
}

void ObjectPool::give(GameObject& instance) {
    instance.setActive(false);
    auto it = itemOf_.find(key(instance.entityId()));
    if (it == itemOf_.end()) return;  // not one of ours: hiding is all we can do
    items_[it->second].idle.emplace_back(&instance);
}

size_t ObjectPool::idleCount(const std::string& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? 0 : it->second.idle.size();
}

size_t ObjectPool::instanceCount(const std::string& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? 0 : it->second.made;
}

void ObjectPool::beforeSceneUnload(World&) {
    // Items belong to the scene that registered them.
    items_.clear();
    itemOf_.clear();
}

}  // namespace platform
