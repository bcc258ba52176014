// Object pool: named items, each a template object that is cloned when the
// pool runs dry. Taking gives a shown instance; giving back hides it.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/entity.h"
#include "platform/core/service.h"

namespace platform {

class GameObject;
class World;

class ObjectPool : public Service {
  public:
    // `parent` holds the instances; `prewarm` are made at once, hidden.
    void registerItem(World& world, const std::string& name, GameObject& templ, GameObject* parent,
                      int prewarm);
    bool hasItem(const std::string& name) const { return items_.count(name) != 0; }
    // A shown instance, or nullptr for an unknown item name.
    GameObject* take(const std::string& name);
    // Hides the instance and keeps it for the next take. Giving back an
    // instance that is already idle does nothing more.
    void give(GameObject& instance);
    size_t idleCount(const std::string& name) const;
    size_t instanceCount(const std::string& name) const;

    void beforeSceneUnload(World& world) override;

  private:
    struct Item {
        World* world;
        Ref<GameObject> templ, parent;
        std::vector<Ref<GameObject>> idle;
        size_t made = 0;
    };
    struct Instance {
        Item* item;  // map nodes stay put, so the pointer holds while items_ grows
        bool idle;
    };
    GameObject& make(Item& item);
    std::unordered_map<std::string, Item> items_;
    std::unordered_map<uint64_t, Instance> instances_;
};

}  // namespace platform
