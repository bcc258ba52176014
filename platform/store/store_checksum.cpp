/*
 * Reduces a key and its value to a 64-bit hash, from either an entry in memory or a row read
 * through SQLite. Both paths start with startRow, add the value's bytes and finish. They must feed
 * the same bytes in the same order, or an unchanged row would hash differently from its entry.
 */
#include "platform/store/store_checksum.h"

#include <cstring>

namespace platform::store_checksum {
namespace {

// FNV-1a over the bytes, then a final mix so that the sums of many rows
// spread over all 64 bits.
class Hasher {
  public:
    void add(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            h_ ^= p[i];
            h_ *= 0x100000001b3ull;
        }
    }
    void addByte(unsigned char b) { add(&b, 1); }
    void add64(uint64_t v) {
        unsigned char bytes[8];
        // Lowest byte first whatever the machine's byte order: 0x0102 is fed as 02, 01 and six
        // zeros.
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<unsigned char>(v >> (8 * i));
        add(bytes, 8);
    }
    // Each step can be undone, so different states never end in the same result.
    uint64_t finish() const {
        uint64_t z = h_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

  private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

// The type codes are SQLite's storage classes, so that an entry and the row
// it becomes hash alike.
Hasher startRow(const std::string& key, int storageClass) {
    Hasher h;
    h.add(key.data(), key.size());
    // Marks the end of the key: "a" with an integer starts 61 00 01.
    h.addByte(0);
    h.addByte(static_cast<unsigned char>(storageClass));
    return h;
}

uint64_t bitsOf(double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

}  // namespace

uint64_t ofEntry(const KeyValueStore::Entry& e) {
    switch (e.type) {
        case KeyValueStore::ValueType::Int: {
            Hasher h = startRow(e.key, SQLITE_INTEGER);
            // Widened with its sign, as SQLite returns integers: -1 becomes eight FF bytes.
            h.add64(static_cast<uint64_t>(int64_t{e.intValue}));
            return h.finish();
        }
        case KeyValueStore::ValueType::Float: {
            Hasher h = startRow(e.key, SQLITE_FLOAT);
            // SQLite keeps reals as doubles, and widening a float is exact, so ofRow sees the same
            // bits.
            h.add64(bitsOf(double{e.floatValue}));
            return h.finish();
        }
        case KeyValueStore::ValueType::String:
            break;
    }
    Hasher h = startRow(e.key, SQLITE_TEXT);
    h.add(e.stringValue.data(), e.stringValue.size());
    return h.finish();
}

uint64_t ofRow(const std::string& key, sqlite3_stmt* row, int column) {
    // Read before the value, since fetching a column as text may convert it.
    const int storageClass = sqlite3_column_type(row, column);
    Hasher h = startRow(key, storageClass);
    switch (storageClass) {
        case SQLITE_INTEGER:
            h.add64(static_cast<uint64_t>(sqlite3_column_int64(row, column)));
            break;
        case SQLITE_FLOAT:
            h.add64(bitsOf(sqlite3_column_double(row, column)));
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* data = storageClass == SQLITE_TEXT
                                   ? static_cast<const void*>(sqlite3_column_text(row, column))
                                   : sqlite3_column_blob(row, column);
            const int size = sqlite3_column_bytes(row, column);
            // An empty value adds nothing, just as an empty string does in ofEntry.
            if (data && size > 0) h.add(data, static_cast<size_t>(size));
            break;
        }
        default:
            break;
    }
    return h.finish();
}

}  // namespace platform::store_checksum
