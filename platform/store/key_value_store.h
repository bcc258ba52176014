// The key-value store: the player's saved progress and settings, as named
// int, float and string entries, each read with a default for when it is
// absent or holds a value of another type.
//
// It is one SQLite file in the player's data folder, and every set is its own
// committed transaction (a batch makes several sets one), so a crash of the
// program loses nothing that was set and never damages the file. Trouble
// with the file never reaches the game:
// - damage is looked for at start-up, by SQLite's integrity check and by a
//   checksum of the rows the file keeps beside them; a damaged file is
//   renamed aside (its new name goes on the system log) and the game starts
//   on defaults. A write-ahead log that does not fit the file (one copied
//   from another store) is renamed aside alone, and the file read without it.
// - a file locked by another program is waited for briefly; a lock that
//   lasts longer keeps the values in memory and saves them with a later set.
// - a folder that cannot be written leaves the store in memory for the run,
//   on defaults, and a write that fails later (a full disk) moves it to
//   memory with every value it holds; either is said once on the system log.
// Reads come from a copy of the values the store keeps in memory, loaded
// with the start-up check and loaded again only when another program (a
// second copy of the game) has written the file since; sets change the copy
// and write through to the file. A run in memory is that copy alone.
// What it trades away: sets do not wait for the disk to confirm them (they
// cost microseconds, not milliseconds, in a match), so a power cut, unlike a
// crash, can take back the last few sets; the file itself stays sound.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/service.h"

namespace platform {

class KeyValueStore : public Service {
    struct Impl;

  public:
    enum class ValueType { Int, Float, String };
    struct Entry {
        std::string key;
        ValueType type = ValueType::Int;
        int intValue = 0;  // the member that `type` names holds the value
        float floatValue = 0;
        std::string stringValue;
    };
    struct InMemory {};

    // Opens the store file in `dataFolder` (made if missing), or in
    // defaultDataFolder() when it is empty.
    explicit KeyValueStore(const std::string& dataFolder = {});
    // Values for this run only, no file at all: tests and tools.
    explicit KeyValueStore(InMemory);
    ~KeyValueStore() override;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Closes what is open, then opens as the constructor does.
    void open(const std::string& dataFolder = {});

    // The stored value, or `fallback` when the key is absent or its value is
    // of another type (an int read of a string entry gives `fallback`).
    // Reads come from memory and allocate nothing (getString's copy aside).
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, const std::string& fallback = {}) const;
    // The same without a copy: valid until the next set, open or batch.
    std::string_view peekString(std::string_view key, std::string_view fallback = {}) const;
    // Replaces the key's value and type; committed before the call returns.
    // A set of a key the store already holds allocates nothing once
    // SQLite's blocks are warm (sqlite_memory.h).
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    // Sets made while a batch is open are held back, read back at once, and
    // written together by commit(): after a crash either all of them are in
    // the file or none. A batch dropped without commit() drops its sets.
    class Batch {
      public:
        explicit Batch(KeyValueStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void commit();

      private:
        Impl& impl_;
    };

    // True when the key holds a value of any type.
    bool hasKey(std::string_view key) const;
    // Every entry, in key order.
    std::vector<Entry> entries() const;

    // False while the values live in memory only.
    bool persistent() const;
    // The store file, or "" in memory.
    const std::string& filePath() const;

    static constexpr const char* kFileName = "store.sqlite3";
    // $XDG_DATA_HOME/spinarena, else $HOME/.local/share/spinarena; "" when
    // neither variable gives an absolute path.
    static std::string defaultDataFolder();
    // "int", "float" or "string".
    static const char* typeName(ValueType type);

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
