// Where the store file lives, and how a damaged one is set aside so that a
// fresh store can take its place without losing what was in it.
#pragma once

#include <cstdint>
#include <string>

namespace platform::store_file {

// $XDG_DATA_HOME/spinarena, else $HOME/.local/share/spinarena; "" when
// neither gives an absolute path (a relative one would follow the working
// directory, so a save would seem to vanish between runs).
std::string defaultDataFolder();

// Renames `file` to "<file>.damaged-<UTC time>" (with "-2", "-3"... when that
// name is taken), taking along the write-ahead log and journal SQLite may
// have left beside it: a log left behind would be played back into the fresh
// file that takes this one's place. False, with `error` set, when the file
// cannot be renamed.
bool moveAside(const std::string& file, std::string& movedTo, std::string& error);

// Renames the write-ahead log beside `file` to
// "<file>.foreign-wal-<UTC time>", leaving the store file itself in place.
bool moveLogAside(const std::string& file, std::string& movedTo, std::string& error);

// What the first bytes of a store file say, read before SQLite sees the
// file (SQLite would play a log beside it back first).
struct Header {
    bool exists = false;  // a file with at least one byte
    bool sqlite = false;  // starts with SQLite's 100-byte header
    bool whole = false;   // its size is a whole number of pages
    // Its read and write versions are those SQLite writes (1: a rollback
    // journal, 2: a write-ahead log); SQLite opens any other read-only.
    bool knownFormat = false;
    uint32_t fileId = 0;  // the header's user version: the store's own id
    uint32_t commitNumber = 0;  // its application id: see store_log.h
    uint32_t pageSize = 0;
};
Header readHeader(const std::string& file);

// True when a write-ahead log with at least its header stands beside `file`.
bool hasLog(const std::string& file);

// The first of the store file and the files SQLite keeps beside it (log,
// index, journal) that exists and is not a regular file (a named pipe, a
// device, a link), or "" when there is none. SQLite would block on a pipe
// or write through a link.
std::string notRegular(const std::string& file);

}  // namespace platform::store_file
