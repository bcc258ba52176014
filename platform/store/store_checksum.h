// The checksum a store file keeps of its own entries. SQLite's own checks
// look at the shape of the file (pages, b-tree order), not at what the rows
// say: a flipped bit inside a key or a value, or pages played back from a
// log that belongs to another file, can pass them. The sum is kept in the
// file beside the entries and updated in the same transaction as every set,
// so a file whose rows no longer add up to it was changed by something
// other than the store.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "platform/store/key_value_store.h"

namespace platform::store_checksum {

// Rows are hashed one by one and the hashes added (wrapping), so a set can
// update the sum from the old and the new row alone, in any order.
uint64_t ofEntry(const KeyValueStore::Entry& e);
// The same hash for a row as SQLite returns it: `key` and the value column
// `column` of `row`, whatever class the value has.
uint64_t ofRow(const std::string& key, sqlite3_stmt* row, int column);

}  // namespace platform::store_checksum
