// Counts heap allocations in a test or benchmark program: include it in
// exactly one file of the program. The count sits on malloc itself, so it sees Box2D and
// the C libraries as well as operator new. Under AddressSanitizer, which
// brings its own malloc, nothing is counted and allocationsSupported() is
// false.
#pragma once

#include <cstddef>
#include <cstdint>

namespace spintest {
inline bool gCountAllocations = false;
inline int64_t gAllocations = 0;
}  // namespace spintest

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);

void* malloc(size_t size) noexcept {
    if (spintest::gCountAllocations) ++spintest::gAllocations;
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
    if (spintest::gCountAllocations) ++spintest::gAllocations;
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) noexcept {
    if (spintest::gCountAllocations) ++spintest::gAllocations;
    return __libc_realloc(p, size);
}
void free(void* p) noexcept {
    __libc_free(p);
}
}
namespace spintest {
constexpr bool allocationsSupported() {
    return true;
}
}  // namespace spintest
#else
namespace spintest {
constexpr bool allocationsSupported() {
    return false;
}
}  // namespace spintest
#endif

namespace spintest {
// Allocations made while `fn` runs.
template <class Fn>
int64_t allocationsDuring(Fn&& fn) {
    const int64_t before = gAllocations;
    gCountAllocations = true;
    fn();
    gCountAllocations = false;
    return gAllocations - before;
}
}  // namespace spintest
