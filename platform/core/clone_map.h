// What a clone call made of each part of the source hierarchy. Components use
// it in remapRefs so that references into their own hierarchy follow the copy;
// references that point outside the copied hierarchy stay as they are.
#pragma once

#include <unordered_map>

#include "platform/core/entity.h"

namespace platform {

class CloneMap {
  public:
    void add(const Entity& source, Entity& copy) { map_[key(source.entityId())] = &copy; }

    template <class T>
    void remap(Ref<T>& ref) const {
        if (!ref.alive()) return;
        auto it = map_.find(key(ref.id()));
        if (it != map_.end()) ref = Ref<T>(dynamic_cast<T*>(it->second));
    }

  private:
    static uint64_t key(EntityId id) { return (uint64_t(id.index) << 32) | id.generation; }
    std::unordered_map<uint64_t, Entity*> map_;
};

}  // namespace platform
