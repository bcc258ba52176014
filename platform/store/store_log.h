// Reads a store's write-ahead log the way SQLite would play it back, before
// SQLite sees it, to tell whether it belongs to the file beside it.
//
// SQLite plays back any log whose frames are whole, whatever file it finds
// it next to: one copied from another store, and one of this store's own
// logs that a backup or sync tool put back after the file had moved on (an
// older log), would both be played over the file, the second taking back
// every value set since. The store guards against both with two numbers in
// the file's header page: its id, and the number of its last commit. Every
// commit writes the header page with the next number into the log, and a
// copy of the log into the file brings that page along, so the file says
// the last commit it holds. A log of committed frames belongs to the file
// only when its last header page has the file's id and a commit number no
// lower than the file's: a lower one is older than the file.
#pragma once

#include <cstdint>
#include <string>

namespace platform::store_log {

struct Summary {
    bool committed = false;   // holds at least one committed transaction
    bool firstPage = false;   // its committed frames include the header page
    uint32_t fileId = 0;      // ...which says these (when firstPage)
    uint32_t commitNumber = 0;
};

// The committed part of the log at `file`-wal, read with the checksums and
// salts SQLite checks, for a store of `pageSize`-byte pages. A log that is
// absent, empty or unreadable reads as holding nothing committed.
Summary read(const std::string& file, uint32_t pageSize);

// The byte offsets, in a store file's first page, of the id and the commit
// number (SQLite's user version and application id).
inline constexpr int kFileIdOffset = 60;
inline constexpr int kCommitNumberOffset = 68;

}  // namespace platform::store_log
