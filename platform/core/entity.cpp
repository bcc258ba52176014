#include "platform/core/entity.h"

#include <cstddef>
#include <vector>

namespace platform::detail {
namespace {
struct SlotTable {
    std::vector<uint32_t> generation{0};  // slot 0 is the null slot
    std::vector<bool> used{true};
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};
SlotTable& table() {
    static SlotTable t;
    return t;
}
}  // namespace

EntityId allocateSlot() {
    SlotTable& t = table();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.generation.size());
        t.generation.push_back(1);
        t.used.push_back(false);
        gGenerations = {t.generation.data(), static_cast<uint32_t>(t.generation.size())};
        // The free list can never hold more than every slot there is: it is
        // given that room now, when a slot is made (an allocation anyway),
        // so that freeing one, in the middle of play, never grows it.
        if (t.freeSlots.capacity() < t.generation.capacity())
            t.freeSlots.reserve(t.generation.capacity());
    }
    t.used[index] = true;
    ++t.live;
    return {index, t.generation[index]};
}

void freeSlot(EntityId id) {
    SlotTable& t = table();
    SPIN_ASSERT(id.index < t.generation.size() && t.used[id.index],
                "freed an unknown entity slot: an entity was destroyed twice, or its id was not "
                "handed out by allocateSlot");
    ++t.generation[id.index];
    t.used[id.index] = false;
    t.freeSlots.push_back(id.index);
    --t.live;
}

size_t liveEntityCount() {
    return table().live;
}
}  // namespace platform::detail

namespace platform {
namespace detail {
EntityId allocateSlot();
void freeSlot(EntityId id);
}  // namespace detail

Entity::Entity() : id_(detail::allocateSlot()) {}
Entity::Entity(const Entity&) : id_(detail::allocateSlot()) {}
Entity::~Entity() {
    detail::freeSlot(id_);
}
}  // namespace platform
