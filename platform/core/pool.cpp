/*
 * Hands out clones of registered templates and takes them back hidden for reuse. Each item keeps a
 * stack of idle handles, while instances_ maps an entity to its item and idle flag; take and give
 * must update both together. Handles are weak, so instances destroyed elsewhere are dropped when
 * take meets them.
 */
#include "platform/core/pool.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace platform {
namespace {
uint64_t key(EntityId id) {
    // Index 3 with generation 2 gives 0x0000000300000002. The generation keeps a reused slot apart
    // from the record of its former entity.
    return (uint64_t(id.index) << 32) | id.generation;
}
}  // namespace

void ObjectPool::registerItem(World& world, const std::string& name, GameObject& templ,
                              GameObject* parent, int prewarm) {
    Item& item = items_[name];
    item = Item{&world, &templ, parent, {}, 0};
    // A negative prewarm counts as zero; 8 reserves room for 16 handles.
    item.idle.reserve(static_cast<size_t>(prewarm > 0 ? prewarm : 0) * 2);
    for (int i = 0; i < prewarm; ++i)
        give(make(item));
}

GameObject& ObjectPool::make(Item& item) {
    GameObject& o = item.world->instantiate(*item.templ, item.parent.get());
    o.name = item.templ->name;
    // Starts as not idle, otherwise give() would return early during prewarming and never list it.
    instances_[key(o.entityId())] = {&item, false};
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
        Ref<GameObject> ref = item.idle.back();
        item.idle.pop_back();
        GameObject* o = ref.get();
        if (!o) {
            // A stale handle still carries its id, so the dead instance's record can be found.
            instances_.erase(key(ref.id()));
            continue;
        }
        if (auto known = instances_.find(key(ref.id())); known != instances_.end())
            known->second.idle = false;
        if (o->isDestroyPending()) continue;
        o->setActive(true);
        return o;
    }
    GameObject& o = make(item);
    o.setActive(true);
    return &o;
}

void ObjectPool::give(GameObject& instance) {
    instance.setActive(false);
    auto it = instances_.find(key(instance.entityId()));
    if (it == instances_.end()) return;  // not one of ours: hiding is all we can do
    // Listing an instance twice would let two takes return the same object.
    if (it->second.idle) return;
    it->second.idle = true;
    it->second.item->idle.emplace_back(&instance);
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
    // The records point into items_, so both maps are emptied together.
    instances_.clear();
}

}  // namespace platform
