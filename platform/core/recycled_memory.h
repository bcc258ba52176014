// Memory for the things a running game makes and unmakes over and over:
// scene objects, their components and their small lists. A block given back
// is kept by size and handed out again for the next one of that size, so a
// split in a match (a body cloned, later merged and destroyed) takes nothing
// from the heap once the first bodies have come and gone, and a scene load
// builds mostly in the memory the last scene left.
//
// Under AddressSanitizer the same recycling runs, so the sanitizer tests
// the allocator the game ships: a kept block is poisoned (all but its link)
// until it is taken again, and so is the rounding past the bytes asked for,
// so a use after a destroy or a write past the end is still caught.
#pragma once

#include <cstddef>
#include <new>

namespace platform::recycled {

void* allocate(size_t bytes);
// `bytes` as given to allocate.
void release(void* p, size_t bytes) noexcept;

// For the standard containers of an object that is made often.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(recycled::allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { recycled::release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const {
        return true;
    }
};

}  // namespace platform::recycled
