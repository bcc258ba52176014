// The memory SQLite works in. SQLite as the system ships it is built
// without its lookaside allocator, so every statement step takes a few
// blocks from the heap for its cursors and row buffers and gives them back
// at the reset: a coin taken in a match, written through to the file, would
// cost half a dozen heap allocations. Given this allocator, SQLite works in
// the game's recycled memory (platform/core/recycled_memory.h), whose freed
// blocks are kept by size and handed out again, so a warm store takes
// nothing from the heap for a set.
#pragma once

namespace platform::sqlite {

// Installs the allocator, once per process, before SQLite's first use. When
// something else started SQLite first it keeps the system's allocator,
// which works the same and only allocates more.
void useRecyclingMemory();

}  // namespace platform::sqlite
