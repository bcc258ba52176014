#include "platform/store/sqlite_memory.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform::sqlite {
namespace {

// Blocks of 16 bytes to 64 KB, by power of two; larger ones (none for a
// store of a few pages) go to the heap and back. Each block starts with a
// header that holds its class, and the kept blocks of a class form a list
// through their first bytes. Nothing kept is ever given back: the store's
// working set is a few hundred kilobytes at most.
constexpr int kClasses = 13;
constexpr size_t kHeader = 16;  // keeps the blocks 16-byte aligned
constexpr uint32_t kLarge = 0xffffffffu;

struct Header {
    uint32_t sizeClass;
    uint32_t pad;
    uint64_t bytes;  // what the caller may use
};
static_assert(sizeof(Header) == kHeader);

struct Kept {
    Kept* next;
};

std::mutex gLock;  // SQLite may be used from several threads
Kept* gKept[kClasses] = {};

size_t classBytes(int c) {
    return size_t{16} << c;
}

int classOf(size_t bytes) {
    int c = 0;
    while (c < kClasses && classBytes(c) < bytes)
        ++c;
    return c;  // kClasses: too large to keep
}

Header* headerOf(void* p) {
    return reinterpret_cast<Header*>(static_cast<char*>(p) - kHeader);
}

void* xMalloc(int n) {
    if (n <= 0) return nullptr;
    const int c = classOf(size_t(n));
    if (c < kClasses) {
        std::lock_guard<std::mutex> lock(gLock);
        if (Kept* k = gKept[c]) {
            gKept[c] = k->next;
            return k;
        }
    }
    const size_t bytes = c < kClasses ? classBytes(c) : size_t(n);
    auto* h = static_cast<Header*>(std::malloc(kHeader + bytes));
    if (!h) return nullptr;
    h->sizeClass = c < kClasses ? uint32_t(c) : kLarge;
    h->bytes = bytes;
    return reinterpret_cast<char*>(h) + kHeader;
}

void xFree(void* p) {
    if (!p) return;
    Header* h = headerOf(p);
    if (h->sizeClass == kLarge) {
        std::free(h);
        return;
    }
    std::lock_guard<std::mutex> lock(gLock);
    auto* k = static_cast<Kept*>(p);
    k->next = gKept[h->sizeClass];
    gKept[h->sizeClass] = k;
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
    const int c = classOf(size_t(n));
    return c < kClasses ? int(classBytes(c)) : n;
}

int xInit(void*) {
    return SQLITE_OK;
}
void xShutdown(void*) {}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
#define SPIN_SQLITE_RECYCLES 0  // AddressSanitizer sees every block come and go
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SPIN_SQLITE_RECYCLES 0
#endif
#endif
#ifndef SPIN_SQLITE_RECYCLES
#define SPIN_SQLITE_RECYCLES 1
#endif

void useRecyclingMemory() {
    if (!SPIN_SQLITE_RECYCLES) return;
    static const bool installed = [] {
        static const sqlite3_mem_methods methods = {xMalloc, xFree,   xRealloc, xSize,
                                                    xRoundup, xInit, xShutdown, nullptr};
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    }();
    (void)installed;
}

}  // namespace platform::sqlite
