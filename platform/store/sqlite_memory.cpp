#include "platform/store/sqlite_memory.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <new>

#include "platform/core/recycled_memory.h"

namespace platform::sqlite {
namespace {

// SQLite frees without saying how large a block was, so each block starts
// with a header that remembers it; the blocks themselves come from the
// game's recycled memory, kept by size like an object's.
constexpr size_t kHeader = 16;  // keeps the blocks 16-byte aligned

struct Header {
    uint64_t bytes;  // what the caller may use
    uint64_t pad;
};
static_assert(sizeof(Header) == kHeader);

// By powers of two, so that a buffer SQLite grows by a little at a time
// keeps to a few sizes and is mostly grown in place (xRealloc).
size_t roundUp(size_t bytes) {
    size_t size = 16;
    while (size < bytes)
        size *= 2;
    return size;
}

Header* headerOf(void* p) {
    return reinterpret_cast<Header*>(static_cast<char*>(p) - kHeader);
}

void* xMalloc(int n) {
    if (n <= 0) return nullptr;
    const size_t bytes = roundUp(size_t(n));
    void* block;
    try {
        block = recycled::allocate(kHeader + bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;  // SQLite reports SQLITE_NOMEM
    }
    static_cast<Header*>(block)->bytes = bytes;
    return static_cast<char*>(block) + kHeader;
}

void xFree(void* p) {
    if (!p) return;
    Header* h = headerOf(p);
    recycled::release(h, kHeader + h->bytes);
}

int xSize(void* p) {
    return p ? int(headerOf(p)->bytes) : 0;
}

void* xRealloc(void* p, int n) {
    if (!p) return xMalloc(n);
    const size_t have = headerOf(p)->bytes;
    if (n > 0 && size_t(n) <= have) return p;
    void* q = xMalloc(n);
    if (!q) return nullptr;
    std::memcpy(q, p, have < size_t(n) ? have : size_t(n));
    xFree(p);
    return q;
}

int xRoundup(int n) {
    return int(roundUp(size_t(n)));
}

int xInit(void*) {
    return SQLITE_OK;
}
void xShutdown(void*) {}

}  // namespace

void useRecyclingMemory() {
    static const bool installed = [] {
        static const sqlite3_mem_methods methods = {xMalloc, xFree,   xRealloc, xSize,
                                                    xRoundup, xInit, xShutdown, nullptr};
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    }();
    (void)installed;
}

}  // namespace platform::sqlite
