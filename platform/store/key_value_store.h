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
// - a log that is not of the file's present state (one from another store,
//   or an older one of this store put back by a backup tool) is renamed
//   aside and never played back (store_log.h).
// - one running copy of the game saves to a data folder (store_folder.h); a
//   second copy says so once, shows the saved values, keeps its progress in
//   memory and saves it only if the first copy closes before it does.
// - a file locked by another program or a full disk, at start-up or later,
//   costs nothing: what the run earns is kept and written when the file can
//   be written again, tried at least once a second and at the end. A small
//   reserve of disk space is given up to the store when the disk is full.
// - a folder that cannot be written, or a store file that is not a regular
//   file (a pipe, a link), leaves the store in memory for the run; this is
//   said once on the system log.
// Increments (coins, counters) are done by SQLite on the row the file holds
// (addInt), so a value changed by another writer is added to, never
// overwritten with one read earlier.
// Reads come from a copy of the values the store keeps in memory, loaded
// with the start-up check and loaded again only when another program (a
// second copy of the game) has written the file since; sets change the copy
// and write through to the file. A run in memory is that copy alone.
// What it trades away: sets do not wait for the disk to confirm them (they
// cost microseconds, not milliseconds, in a match), so a power cut, unlike a
// crash, can take back the last few sets; the file itself stays sound.
#pragma once

#include <climits>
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
    // Adds `delta` to the int under `key` (0 when absent or not an int),
    // held within lo..hi, in one statement on the file's row; returns the
    // value it leaves. A change that waits to be written waits as an
    // increment, so it adds to whatever the file holds when it is written.
    int addInt(std::string_view key, int delta, int lo = INT_MIN, int hi = INT_MAX);
    // Raises the int under `key` to at least `atLeast` (a best score).
    int raiseInt(std::string_view key, int atLeast);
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

    // Tries again to write what waits, when its time has come; the world
    // calls it every fixed step (afterFixedUpdate), and every set does.
    void poll();
    void afterFixedUpdate(World& world, float dt) override;

    // False while the values are not being saved to a file (in memory, or
    // waiting for a file in use or locked at start-up).
    bool persistent() const;
    // True while changes wait to be written.
    bool waitingToSave() const;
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
