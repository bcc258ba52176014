// Small dense numbers for C++ types, handed out on first use, so that tables
// keyed by a type are plain vectors instead of maps of std::type_index.
#pragma once

#include <cstddef>

namespace platform::detail {

inline size_t nextTypeSlot() {
    static size_t next = 0;
    return next++;
}

template <class T>
size_t typeSlot() {
    static const size_t slot = nextTypeSlot();
    return slot;
}

}  // namespace platform::detail
