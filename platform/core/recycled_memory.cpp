#include "platform/core/recycled_memory.h"

#include <cstdint>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define SPIN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SPIN_ASAN 1
#endif
#endif
#if SPIN_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace platform::recycled {
namespace {

// What the sanitizer is told: a kept block may not be touched past its link,
// a taken one only up to the bytes asked for. Nothing without the sanitizer.
void forbid(void* p, size_t bytes) {
#if SPIN_ASAN
    ASAN_POISON_MEMORY_REGION(p, bytes);
#else
    (void)p, (void)bytes;
#endif
}
void allow(void* p, size_t bytes) {
#if SPIN_ASAN
    ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#else
    (void)p, (void)bytes;
#endif
}

// Sizes up to 64 KB (SQLite's page buffers among them) in steps of 16 bytes,
// one list each; larger blocks are
// rare (a long list of a big scene) and go straight to the heap. At most
// kKeptLimit bytes are kept, so a scene far larger than the next one does
// not hold its memory for the rest of the run.
constexpr size_t kStep = 16, kLargest = 65536;
constexpr size_t kLists = kLargest / kStep;
constexpr size_t kKeptLimit = size_t{8} << 20;

struct Block {
    Block* next;
};

struct Lists {
    std::mutex lock;  // the main thread makes objects; the lock is for safety, never contended
    Block* heads[kLists] = {};
    size_t keptBytes = 0;
};

// Never destroyed: objects freed while statics are torn down still release
// their blocks back here.
Lists& lists() {
    static Lists* l = new Lists;
    return *l;
}

size_t listOf(size_t bytes) {
    return (bytes + kStep - 1) / kStep - 1;
}

// A block of list `list` handed out for `bytes`: usable up to `bytes`, the
// rounding after them off limits.
void* handOut(void* p, size_t list, size_t bytes) {
    allow(p, bytes);
    forbid(static_cast<char*>(p) + bytes, (list + 1) * kStep - bytes);
    return p;
}

}  // namespace

void* allocate(size_t bytes) {
    if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    const size_t list = listOf(bytes);
    Lists& l = lists();
    {
        std::lock_guard<std::mutex> guard(l.lock);
        if (Block* b = l.heads[list]) {
            allow(b, sizeof(Block));
            l.heads[list] = b->next;
            l.keptBytes -= (list + 1) * kStep;
            return handOut(b, list, bytes);
        }
    }
    return handOut(::operator new((list + 1) * kStep), list, bytes);
}

void release(void* p, size_t bytes) noexcept {
    if (!p) return;
    if (bytes == 0 || bytes > kLargest) {
        ::operator delete(p);
        return;
    }
    const size_t list = listOf(bytes);
    const size_t blockBytes = (list + 1) * kStep;
    allow(p, blockBytes);  // the heap's own bookkeeping may read it on a delete
    Lists& l = lists();
    {
        std::lock_guard<std::mutex> guard(l.lock);
        if (l.keptBytes + blockBytes <= kKeptLimit) {
            auto* b = static_cast<Block*>(p);
            b->next = l.heads[list];
            l.heads[list] = b;
            l.keptBytes += blockBytes;
            // The link stays readable: the leak checker does not follow
            // pointers kept in poisoned memory, and would report every kept
            // block behind the first of its list as leaked.
            forbid(b + 1, blockBytes - sizeof(Block));
            return;
        }
    }
    ::operator delete(p);
}

}  // namespace platform::recycled
