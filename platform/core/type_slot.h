// Small dense numbers for C++ types, handed out on first use, so that tables
// keyed by a type are plain vectors instead of maps of std::type_index.
#pragma once

#include <cstddef>

namespace platform::detail {

// How many have been handed out.
inline size_t& typeSlotCount() {
    static size_t count = 0;
    return count;
}

inline size_t nextTypeSlot() {
    return typeSlotCount()++;
}

template <class T>
size_t typeSlot() {
    static const size_t slot = nextTypeSlot();
    return slot;
}

}  // namespace platform::detail
