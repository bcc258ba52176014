#include "platform/core/recycled_memory.h"

#include <cstdint>
#include <mutex>

namespace platform::recycled {
namespace {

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

// Never destroyed: objects freed while statics are torn down still give
// their blocks back here.
Lists& lists() {
    static Lists* l = new Lists;
    return *l;
}

size_t listOf(size_t bytes) {
    return (bytes + kStep - 1) / kStep - 1;
}

}  // namespace

void* take(size_t bytes) {
    if (!kRecycles || bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    const size_t list = listOf(bytes);
    Lists& l = lists();
    {
        std::lock_guard<std::mutex> guard(l.lock);
        if (Block* b = l.heads[list]) {
            l.heads[list] = b->next;
            l.keptBytes -= (list + 1) * kStep;
            return b;
        }
    }
    return ::operator new((list + 1) * kStep);
}

void give(void* p, size_t bytes) noexcept {
    if (!p) return;
    if (!kRecycles || bytes == 0 || bytes > kLargest) {
        ::operator delete(p);
        return;
    }
    const size_t list = listOf(bytes);
    Lists& l = lists();
    {
        std::lock_guard<std::mutex> guard(l.lock);
        if (l.keptBytes + (list + 1) * kStep <= kKeptLimit) {
            auto* b = static_cast<Block*>(p);
            b->next = l.heads[list];
            l.heads[list] = b;
            l.keptBytes += (list + 1) * kStep;
            return;
        }
    }
    ::operator delete(p);
}

}  // namespace platform::recycled
