// What a clone call made of each part of the source hierarchy. Components use
// it in remapRefs so that references into their own hierarchy follow the copy;
// references that point outside the copied hierarchy stay as they are.
//
// A flat list, sorted once the copy is complete, that the world keeps from
// one clone to the next: a clone in a match (a split) fills it without
// allocating.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/entity.h"

namespace platform {

class CloneMap {
  public:
    void add(const Entity& source, Entity& copy) {
        pairs_.push_back({key(source.entityId()), &copy});
        sorted_ = false;
    }
    // Ready for the remaps: called once every part is added.
    void seal() {
        std::sort(pairs_.begin(), pairs_.end(),
                  [](const Pair& a, const Pair& b) { return a.first < b.first; });
        sorted_ = true;
    }
    void clear() {
        pairs_.clear();
        sorted_ = true;
    }

    template <class T>
    void remap(Ref<T>& ref) const {
        if (!ref.alive()) return;
        if (Entity* copy = find(key(ref.id()))) ref = Ref<T>(dynamic_cast<T*>(copy));
    }

  private:
    using Pair = std::pair<uint64_t, Entity*>;
    static uint64_t key(EntityId id) { return (uint64_t(id.index) << 32) | id.generation; }
    Entity* find(uint64_t k) const {
        if (!sorted_) {
            for (const Pair& p : pairs_)
                if (p.first == k) return p.second;
            return nullptr;
        }
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), k,
                                   [](const Pair& p, uint64_t v) { return p.first < v; });
        return it != pairs_.end() && it->first == k ? it->second : nullptr;
    }
    std::vector<Pair> pairs_;
    bool sorted_ = true;
};

}  // namespace platform
