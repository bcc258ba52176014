#include "platform/store/key_value_store.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "platform/core/assert.h"
#include "platform/core/log.h"
#include "platform/core/safe_file.h"
#include "platform/store/sqlite_db.h"
#include "platform/store/store_checksum.h"
#include "platform/store/store_file.h"
#include "platform/store/store_folder.h"
#include "platform/store/store_log.h"

namespace platform {
namespace {

// One table of entries. The value column has no declared type, so SQLite
// keeps each value in the class it was bound as (integer, real, text): that
// class is the entry's type, and no text that looks like a number is ever
// converted. A second table of one row holds the file's id (also kept in
// the file's header, see store_file::Header) and the checksum of the rows.
constexpr const char* kCreateTables =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS seal (id INTEGER PRIMARY KEY CHECK (id = 1),"
    " file_id INTEGER NOT NULL, checksum INTEGER NOT NULL);";
constexpr const char* kSelectOne = "SELECT value FROM entries WHERE key = ?1";
constexpr const char* kReplace = "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)";
constexpr const char* kSelectAll = "SELECT key, value FROM entries ORDER BY key";
constexpr const char* kReadSeal = "SELECT file_id, checksum FROM seal WHERE id = 1";
constexpr const char* kWriteSum = "UPDATE seal SET checksum = ?1 WHERE id = 1";
// Increments and raises are one statement each, done by SQLite on the row
// as the file holds it, never a value read earlier and written back: a
// value another writer changed in between is added to, not overwritten.
// A value that is not an int counts as 0, as a typed read gives it.
constexpr const char* kAdd =
    "INSERT INTO entries (key, value) VALUES (?1, max(?3, min(?4, ?2)))"
    " ON CONFLICT (key) DO UPDATE SET value ="
    " max(?3, min(?4, iif(typeof(value) = 'integer', value, 0) + ?2)) RETURNING value";
constexpr const char* kRaise =
    "INSERT INTO entries (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value ="
    " iif(typeof(value) = 'integer', max(value, ?2), ?2) RETURNING value";

// How long SQLite waits for a lock another connection holds: at start-up a
// while, as nothing is on screen yet; for a set in a match only briefly.
// A lock that outlasts the wait does not lose the values (see `unsaved`).
constexpr int kStartWaitMs = 2000;
constexpr int kSetWaitMs = 250;
constexpr int kCloseWaitMs = 2000;

// The log is copied into the file after this many pages (SQLite's own
// default lets it reach 4 MB), and after every commit while the disk is
// nearly full, so that it stays a few hundred kilobytes however long the
// game runs, and a few pages when that is all the room there is. A copy
// costs a sync of the disk, once per few dozen sets.
constexpr int kCopyAfterPages = 64;
constexpr const char* kSetUp =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=262144;";

// A write that failed is tried again after this, doubling up to the
// longest, so a store that cannot write is tried at least once a second.
constexpr auto kFirstRetry = std::chrono::milliseconds(50);
constexpr auto kLongestRetry = std::chrono::milliseconds(1000);

enum class Opened { Ok, Damaged, Busy, Full, NotAFile, Unusable };

// Why the committed part of the log beside a file does not belong to it,
// or "" when it does (see store_log.h).
std::string logMisfit(const store_file::Header& header, const store_log::Summary& log) {
    if (!log.committed) return {};
    if (log.firstPage && header.fileId != 0 && log.fileId != header.fileId)
        return "its log holds the first page of another store";
    // A file that no commit numbered yet: its log is from an older version
    // of the game, or of this one's first run.
    if (header.commitNumber == 0) return {};
    // A log that ends at the file's own commit holds nothing the file does
    // not (a copy into the file that was cut short, or one that finished);
    // one that ends before it is an older log put back.
    if (log.firstPage && static_cast<int32_t>(log.commitNumber - header.commitNumber) >= 0)
        return {};
    return "its log is older than the file (an earlier copy of the log put back)";
}

// Reads the value column of the row a statement stands on, if it is of a
// type the store knows.
bool readValue(const sqlite::Statement& row, int column, KeyValueStore::Entry& out) {
    switch (row.columnType(column)) {
        case SQLITE_INTEGER: {
            const int64_t v = row.columnInt(column);
            if (v < INT_MIN || v > INT_MAX) return false;
            out.type = KeyValueStore::ValueType::Int;
            out.intValue = static_cast<int>(v);
            return true;
        }
        case SQLITE_FLOAT:
            out.type = KeyValueStore::ValueType::Float;
            out.floatValue = static_cast<float>(row.columnDouble(column));
            return true;
        case SQLITE_TEXT:
            out.type = KeyValueStore::ValueType::String;
            out.stringValue = row.columnText(column);
            return true;
        default:
            return false;
    }
}

// A new file's id: any nonzero number, so that a header of zero still
// means "a file from before ids".
int32_t freshFileId() {
    std::random_device device;
    int32_t id = 0;
    while (id == 0)
        id = static_cast<int32_t>(device() & 0x7fffffff);
    return id;
}

bool isBusy(int rc) {
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

bool isFull(int rc) {
    return (rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR;
}

// What one change does to the value of its key: replaces it, adds to it
// (held within lo..hi), or raises it to at least a value.
enum class Change { Set, Add, Raise };

}  // namespace

struct KeyValueStore::Impl {
    // A change of one key, as a set, a batch or a write that waits keeps
    // it. `entry` is the value the change leaves, as the run sees it now;
    // for an increment, `delta` is what it adds to the file's value, summed
    // over every increment that waits, so the file's own value is added to
    // once it can be written, whatever it turned out to be.
    struct Op {
        Entry entry;
        Change change = Change::Set;
        int64_t delta = 0;
        int lo = INT_MIN, hi = INT_MAX;
    };
    using OpMap = std::map<std::string, Op, std::less<>>;

    sqlite::Database db;
    sqlite::Statement selectOne, replace, add, raise, selectAll, readSeal, writeSum;
    sqlite::Statement begin, finish, rollback, dataVersion;
    std::string folder;  // the data folder; "" for a store that never has a file
    std::string file;    // the store file in it
    std::string path;    // the file while it is open and saved to, else ""
    // Every value, as the file holds it with the changes not yet written laid
    // over it: reads come from here and never reach SQLite, whose row
    // buffers and returned strings cost an allocation per read. Loaded with
    // the pass over the rows that checks their checksum at start-up, and
    // again when another program has written the file since (`seenVersion`).
    std::map<std::string, Entry, std::less<>> values;
    // Keys whose value is of a class the store does not know (a row written
    // by another program): present, but every typed read gives its default.
    std::set<std::string, std::less<>> opaque;
    int64_t seenVersion = 0;
    // Changes of the open batch, not yet written.
    bool batchOpen = false;
    OpMap staged;
    // Changes that could not be written yet (the file locked, the disk full,
    // the folder held by another copy of the game): kept, and written when
    // the file can be written again.
    OpMap unsaved;
    // Not yet saving to the file: the folder is held by another copy, or the
    // file was locked or the disk full at start-up. Tried again like a write.
    bool waiting = false;
    store_folder::Hold hold;
    std::chrono::steady_clock::time_point nextTry{};
    std::chrono::milliseconds retryAfter = kFirstRetry;
    bool readFailureReported = false, writeFailureReported = false;
    std::string lastError;  // of the last write that failed
    // The number of the last commit (store_log.h), and the log's length in
    // pages, as SQLite reports it after each commit.
    uint32_t commitNumber = 0;
    int logPages = 0;
    Op scratch;  // a single set's change, reused so that it allocates nothing
    // Entries made at open with room for a key and a short text: the first
    // set of a key new to the run (a coin balance on a fresh install, a
    // match count) takes one rather than allocating in a frame of play.
    using EntryMap = std::map<std::string, Entry, std::less<>>;
    static constexpr size_t kSpareEntries = 64;
    static constexpr size_t kSpareRoom = 48;
    std::vector<EntryMap::node_type> spares;

    Impl() {
        EntryMap made;
        for (size_t i = 0; i < kSpareEntries; ++i)
            made.emplace(std::to_string(i), Entry{});
        spares.reserve(kSpareEntries);
        while (!made.empty()) {
            EntryMap::node_type node = made.extract(made.begin());
            node.key().reserve(kSpareRoom);
            node.mapped().key.reserve(kSpareRoom);
            node.mapped().stringValue.reserve(kSpareRoom);
            spares.push_back(std::move(node));
        }
        scratch.entry.key.reserve(kSpareRoom);
        scratch.entry.stringValue.reserve(kSpareRoom);
    }

    // The last chance to save what waits: the file (locked, in use, on a
    // full disk) is tried again for a while.
    ~Impl() {
        if (folder.empty() || unsaved.empty()) return;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCloseWaitMs);
        for (;;) {
            if (waiting) attach(false);
            if (!waiting && replace) {
                sqlite3_busy_timeout(db.raw(), kCloseWaitMs);
                flushUnsaved();
            }
            if (unsaved.empty() || std::chrono::steady_clock::now() >= until) break;
#ifdef __EMSCRIPTEN__
            break;  // no waiting in the browser's one thread
#else
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
#endif
        }
        if (!unsaved.empty())
            log::systemError(fmt::format("{} values could not be saved: the store file {} could "
                                         "not be written ({})",
                                         unsaved.size(), file,
                                         waiting ? "it stayed in use" : lastError));
    }

    bool prepareStatements(int& rc) {
        sqlite::Statement* all[] = {&selectOne, &replace, &add,    &raise,    &selectAll, &readSeal,
                                    &writeSum,  &begin,   &finish, &rollback, &dataVersion};
        const char* sql[] = {kSelectOne,        kReplace, kAdd,     kRaise,     kSelectAll,
                             kReadSeal,         kWriteSum, "BEGIN IMMEDIATE", "COMMIT",
                             "ROLLBACK",        "PRAGMA data_version"};
        for (size_t i = 0; i < std::size(all); ++i)
            if (!(*all[i] = db.prepare(sql[i], rc))) return false;
        return true;
    }

    // Numbers the commit under way: the next number goes into the header
    // page. A pragma takes no bound value, so the statement is made for
    // each commit; its memory is SQLite's recycled blocks.
    int writeCommitNumber() {
        commitNumber = commitNumber == UINT32_MAX ? 1 : commitNumber + 1;
        char sql[48];
        std::snprintf(sql, sizeof sql, "PRAGMA application_id = %d",
                      static_cast<int32_t>(commitNumber));
        int rc = SQLITE_OK;
        sqlite::Statement s = db.prepare(sql, rc);
        return s ? s.step() : rc;
    }

    void closeDatabase() {
        for (sqlite::Statement* s : {&selectOne, &replace, &add, &raise, &selectAll, &readSeal,
                                     &writeSum, &begin, &finish, &rollback, &dataVersion})
            *s = {};
        db.close();
    }

    // A statement kept prepared, run once: SQLITE_DONE or SQLITE_ROW on success.
    static int runOnce(sqlite::Statement& s) {
        const int rc = s.step();
        s.reset();
        return rc;
    }

    int pragmaInt(const char* sql, int64_t& out) {
        int rc = SQLITE_OK;
        sqlite::Statement s = db.prepare(sql, rc);
        if (!s) return rc;
        rc = s.step();
        if (rc != SQLITE_ROW) return rc;
        out = s.columnInt(0);
        return SQLITE_OK;
    }

    bool hasTable(const char* name) {
        int rc = SQLITE_OK;
        sqlite::Statement s =
            db.prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1", rc);
        if (!s) return false;
        const std::string n = name;
        s.bind(1, n);
        return s.step() == SQLITE_ROW;
    }

    // Reads every row `all` steps over into `values` (and `opaque`), and the
    // checksum of the rows as they are: one pass serves both.
    int readRows(sqlite::Statement& all, uint64_t& sum) {
        values.clear();
        opaque.clear();
        sum = 0;
        int rc = SQLITE_OK;
        while ((rc = all.step()) == SQLITE_ROW) {
            Entry e;
            e.key = all.columnText(0);
            sum += store_checksum::ofRow(e.key, all.raw(), 1);
            if (!readValue(all, 1, e)) {
                opaque.insert(e.key);
                continue;
            }
            std::string key = e.key;
            values.emplace(std::move(key), std::move(e));
        }
        all.reset();
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int loadRows(uint64_t& sum) {
        int rc = SQLITE_OK;
        sqlite::Statement fresh;  // a file being sealed has no kept statements yet
        if (!selectAll && !(fresh = db.prepare(kSelectAll, rc))) return rc;
        return readRows(selectAll ? selectAll : fresh, sum);
    }

    // Gives a file without a seal (new, or from before seals) its id and
    // checksum. The log is copied into the file at once, so that the id in
    // the header (read before SQLite opens the file) is there from now on.
    int seal() {
        int rc = db.exec("BEGIN IMMEDIATE");
        if (rc != SQLITE_OK) return rc;
        uint64_t sum = 0;
        const int32_t id = freshFileId();
        if ((rc = db.exec(kCreateTables)) == SQLITE_OK && (rc = loadRows(sum)) == SQLITE_OK) {
            const std::string sql = fmt::format(
                "INSERT INTO seal (id, file_id, checksum) VALUES (1, {0}, {1});"
                " PRAGMA user_version = {0};",
                id, static_cast<int64_t>(sum));
            rc = db.exec(sql.c_str());
        }
        if (rc == SQLITE_OK) rc = db.exec("COMMIT");
        if (rc != SQLITE_OK) {
            db.exec("ROLLBACK");
            return rc;
        }
        db.exec("PRAGMA wal_checkpoint(TRUNCATE)");  // busy: the next copy does it
        return SQLITE_OK;
    }

    // Damage SQLite's integrity check cannot see: rows that no longer add up
    // to their checksum, or pages that a log from another store played back
    // over this one (the ids disagree). `why` says which. The rows read are
    // kept as the values of the run.
    bool sealHolds(int64_t userVersion, std::string& why) {
        int64_t fileId = 0, stored = 0;
        const bool found = readSeal.step() == SQLITE_ROW;
        if (found) {
            fileId = readSeal.columnInt(0);
            stored = readSeal.columnInt(1);
        }
        readSeal.reset();
        if (!found) {
            why = "its checksum is missing";
            return false;
        }
        uint64_t sum = 0;
        if (loadRows(sum) != SQLITE_OK) {
            why = db.errorMessage();
            return false;
        }
        if (fileId != userVersion) {
            why = "its log holds the entries of another store";
            return false;
        }
        if (static_cast<int64_t>(sum) != stored) {
            why = "its entries do not add up to their checksum";
            return false;
        }
        return true;
    }

    Opened openFile(std::string& why) {
        values.clear();  // a file that fails a check gives no value to the run
        opaque.clear();
        const Opened opened = checkFile(why);
        if (opened != Opened::Ok) {
            closeDatabase();
            values.clear();
            opaque.clear();
        }
        return opened;
    }

    Opened checkFile(std::string& why) {
        if (const std::string odd = store_file::notRegular(file); !odd.empty()) {
            why = odd + " is not a regular file";
            return Opened::NotAFile;
        }
        const store_file::Header header = store_file::readHeader(file);
        if (header.exists && !header.sqlite) {
            why = "not a store file";
            return Opened::Damaged;
        }
        if (header.sqlite && !header.whole) {
            why = "it is not a whole number of pages: it was cut short";
            return Opened::Damaged;
        }
        if (header.sqlite && !header.knownFormat) {
            why = "its header names a file format the store never writes";
            return Opened::Damaged;
        }
        if (!header.exists && store_file::hasLog(file)) {
            why = "a log without its store file";
            return Opened::Damaged;
        }
        // Before SQLite sees the log, which it would play back whatever it is.
        const store_log::Summary log =
            header.sqlite ? store_log::read(file, header.pageSize) : store_log::Summary{};
        if (std::string misfit = logMisfit(header, log); !misfit.empty()) {
            why = std::move(misfit);
            return Opened::Damaged;
        }
        auto fail = [&](int rc) {
            why = db.errorMessage();
            if (isBusy(rc)) return Opened::Busy;
            if ((rc & 0xff) == SQLITE_FULL) return Opened::Full;
            return sqlite::isDamage(rc) ? Opened::Damaged : Opened::Unusable;
        };
        int rc = db.open(file);
        if (rc != SQLITE_OK) return fail(rc);
        // Until the checks below pass, closing must not copy a log that may
        // not belong here into the file.
        sqlite3_db_config(db.raw(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db.raw(), kStartWaitMs);
        // Every page is read here, at start-up, so that damage is found now
        // rather than by a read in the middle of a match. The quick check
        // would skip the order of keys, and a key with a flipped bit then
        // reads as absent. A file made by this open has no page to check
        // (a log without its file was turned away above).
        if (header.exists) {
            sqlite::Statement check = db.prepare("PRAGMA integrity_check(1)", rc);
            if (!check) return fail(rc);
            rc = check.step();
            if (rc != SQLITE_ROW) return fail(rc);
            if (check.columnText(0) != "ok") {
                why = "it fails SQLite's integrity check";
                return Opened::Damaged;
            }
        }
        // Sets happen during a match (every coin), so a set must not wait for
        // the disk: a synced commit took 3 to 15 ms on a busy disk, a write
        // to the log about 20 us. In a write-ahead log without a sync per
        // commit every set is still atomic and survives a crash of the
        // program; only a power cut can take back the last few, never the file.
        if ((rc = db.exec(kSetUp)) != SQLITE_OK) return fail(rc);
        // The header as SQLite sees it, with the log played back: another id
        // means the log brought the first page of another file.
        int64_t userVersion = 0;
        if ((rc = pragmaInt("PRAGMA user_version", userVersion)) != SQLITE_OK) return fail(rc);
        if (header.fileId != 0 && static_cast<uint32_t>(userVersion) != header.fileId) {
            why = "its log holds the first page of another store";
            return Opened::Damaged;
        }
        // Any file of ours has the tables' columns: one that does not is not
        // a store. The statements are prepared once, for the checks and the run.
        auto notAStore = [&] {
            why = "not a store file: " + db.errorMessage();
            return Opened::Damaged;
        };
        if (hasTable("seal")) {
            if (!prepareStatements(rc)) return notAStore();
            if (!sealHolds(userVersion, why)) return Opened::Damaged;
        } else if (userVersion != 0) {
            // Only a sealed file has an id: this one lost its seal.
            why = "its checksum is missing";
            return Opened::Damaged;
        } else if ((rc = seal()) != SQLITE_OK) {
            return fail(rc);
        } else if (!prepareStatements(rc)) {
            return notAStore();
        }
        if ((rc = readDataVersion(seenVersion)) != SQLITE_OK) return fail(rc);
        sqlite3_db_config(db.raw(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        sqlite3_wal_hook(db.raw(), &Impl::onCommit, this);
        // Commits go on numbering from the last one the file and its log hold.
        int64_t number = 0;
        if ((rc = pragmaInt("PRAGMA application_id", number)) != SQLITE_OK) return fail(rc);
        commitNumber = static_cast<uint32_t>(number);
        // The log that was checked is copied in now: each run starts a log
        // of its own.
        copyLogIntoFile();
        sqlite3_busy_timeout(db.raw(), kSetWaitMs);
        return Opened::Ok;
    }

    static int onCommit(void* self, sqlite3*, const char*, int pages) {
        static_cast<Impl*>(self)->logPages = pages;
        return SQLITE_OK;
    }

    // Copies the log into the file and cuts it to nothing (busy: the next
    // commit tries again).
    void copyLogIntoFile() {
        if (sqlite3_wal_checkpoint_v2(db.raw(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                      nullptr) == SQLITE_OK)
            logPages = 0;
    }

    // After a commit: a log at its length, or any log on a nearly full
    // disk, goes into the file.
    void afterCommit() {
        if (logPages <= 0) return;
        if (logPages >= kCopyAfterPages || shortOfSpace()) copyLogIntoFile();
    }

    bool shortOfSpace() const {
        const long long free = safe_file::freeBytes(folder);
        return free >= 0 && free < store_folder::kShortOfSpace;
    }

    // SQLite's count of the commits other connections made to the file.
    int readDataVersion(int64_t& out) {
        const int rc = dataVersion.step();
        if (rc == SQLITE_ROW) out = dataVersion.columnInt(0);
        dataVersion.reset();
        return rc == SQLITE_ROW ? SQLITE_OK : rc;
    }

    // Before a read: when another program has written the file since the
    // values were loaded, they are loaded again, so that a value it changed
    // is read as it is now. Asking allocates nothing; it costs a lock round
    // trip on the log's index, a few microseconds.
    void refresh() {
        if (!dataVersion) return;
        int64_t version = 0;
        int rc = readDataVersion(version);
        if (rc == SQLITE_OK && version == seenVersion) return;
        uint64_t sum = 0;
        if (rc == SQLITE_OK) {
            std::map<std::string, Entry, std::less<>> before;
            before.swap(values);
            std::set<std::string, std::less<>> opaqueBefore;
            opaqueBefore.swap(opaque);
            rc = loadRows(sum);
            if (rc == SQLITE_OK) {
                seenVersion = version;
                layUnsaved();
                return;
            }
            values.swap(before);  // the values as last read go on
            opaque.swap(opaqueBefore);
        }
        if (!readFailureReported) {
            readFailureReported = true;
            log::system("cannot read the store (" + db.errorMessage() +
                        "); the values as last read are used");
        }
    }

    // The changes that wait, laid over values just read from the file.
    void layUnsaved() {
        for (auto& [key, op] : unsaved)
            apply(op, values);
    }

    // The values of a file this store cannot open for writing (the folder
    // in use by another copy, the file locked), read without changing
    // anything, so the player sees the saved progress; nothing when the
    // file cannot be read or does not hold together.
    void peek() {
        if (!store_file::notRegular(file).empty()) return;
        const store_file::Header header = store_file::readHeader(file);
        if (!header.sqlite || !header.whole) return;
        if (!logMisfit(header, store_log::read(file, header.pageSize)).empty()) return;
        sqlite::Database reader;
        if (reader.open(file, sqlite::Database::Access::ReadOnly) != SQLITE_OK) return;
        sqlite3_busy_timeout(reader.raw(), 100);
        int rc = SQLITE_OK;
        sqlite::Statement all = reader.prepare(kSelectAll, rc);
        sqlite::Statement sealRow = reader.prepare(kReadSeal, rc);
        if (!all || !sealRow || sealRow.step() != SQLITE_ROW) return;
        const int64_t stored = sealRow.columnInt(1);
        uint64_t sum = 0;
        if (readRows(all, sum) != SQLITE_OK || static_cast<int64_t>(sum) != stored) {
            values.clear();
            opaque.clear();
        }
        layUnsaved();
    }

    // Every entry, the open batch's over the store's, in key order.
    std::vector<Entry> readAll() {
        refresh();
        std::vector<Entry> out;
        out.reserve(values.size() + staged.size());
        auto v = values.begin();
        auto s = staged.begin();
        while (v != values.end() || s != staged.end()) {
            if (s == staged.end() || (v != values.end() && v->first < s->first)) {
                out.push_back((v++)->second);
            } else {
                if (v != values.end() && v->first == s->first) ++v;
                out.push_back((s++)->second.entry);
            }
        }
        return out;
    }

    // From here on the values live in memory, every one the run has; the
    // file is left as it was and not tried again.
    void moveToMemory(const std::string& reason) {
        unsaved.clear();
        closeDatabase();
        hold.release();
        path.clear();
        folder.clear();
        waiting = false;
        if (!reason.empty())
            log::system(reason + "; progress is kept in memory for this run and will not be saved");
    }

    // Opens the file for saving (`first`: at start-up; else a retry). What
    // cannot be opened yet, for a reason that can pass, leaves the store
    // waiting, with the saved values read when they can be.
    void attach(bool first) {
        if (hold.take(folder) == store_folder::Hold::Take::InUse) {
            if (first) {
                log::system("the save in " + folder +
                            " is in use by another running copy of the game; this copy keeps its "
                            "progress in memory, and saves it only if that copy closes first");
                writeFailureReported = true;
                peek();
            }
            waiting = true;
            return;
        }
        std::string why;
        Opened opened = openFile(why);
        if (opened == Opened::Damaged && store_file::hasLog(file)) {
            // The log may be what is wrong (one copied in from another store,
            // an older one put back, or damaged itself): without it the file
            // is as it was at its last copy.
            std::string aside, error;
            if (!store_file::moveLogAside(file, aside, error)) {
                moveToMemory("the store file " + file + " is damaged (" + why +
                             ") and its log cannot be moved aside (" + error + ")");
                return;
            }
            log::system("the log beside the store file " + file + " did not fit it (" + why +
                        "); moved it aside to " + aside + " and reading the store without it");
            opened = openFile(why);
        }
        if (opened == Opened::Damaged) {
            std::string aside, error;
            if (!store_file::moveAside(file, aside, error)) {
                moveToMemory("the store file " + file + " is damaged (" + why +
                             ") and cannot be moved aside (" + error + ")");
                return;
            }
            log::system("the store file " + file + " was damaged (" + why + "); moved it aside to " +
                        aside + " and starting on defaults");
            opened = openFile(why);
        }
        if (opened == Opened::Full && store_folder::giveUpReserve(folder)) opened = openFile(why);
        switch (opened) {
            case Opened::Ok:
                path = file;
                layUnsaved();
                waiting = false;
                if (flushUnsaved() && writeFailureReported) {
                    log::system("the store file " + path + " can be written again; every value is saved");
                    writeFailureReported = false;
                }
                store_folder::keepReserve(folder);
                return;
            case Opened::Busy:
            case Opened::Full:
                if (first) {
                    log::system("cannot open the store file " + file + " yet (" + why +
                                "); the run's progress is kept and saved when it can be");
                    writeFailureReported = true;
                    peek();
                }
                waiting = true;
                return;
            default:
                moveToMemory("cannot write the store file " + file + " (" + why + ")");
                return;
        }
    }

    // Writes `batch` in one transaction, with the checksum: all or nothing.
    // Every statement is kept prepared, so a set allocates nothing of its own.
    // An increment or a raise leaves the value the file then holds in its op.
    int commit(Op* const* batch, size_t count) {
        int rc = runOnce(begin);
        if (rc != SQLITE_DONE) {
            lastError = db.errorMessage();
            return rc;
        }
        auto abandon = [&](int code) {
            lastError = db.errorMessage();  // before the rollback says its own
            for (sqlite::Statement* s : {&selectOne, &replace, &add, &raise, &readSeal, &writeSum})
                s->reset();
            runOnce(rollback);
            return code;
        };
        // Read inside the transaction: another program may have set since.
        if ((rc = readSeal.step()) != SQLITE_ROW)
            return abandon(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc);
        uint64_t sum = static_cast<uint64_t>(readSeal.columnInt(1));
        readSeal.reset();
        for (size_t i = 0; i < count; ++i) {
            Op& op = *batch[i];
            Entry& e = op.entry;
            selectOne.bind(1, e.key);
            rc = selectOne.step();
            if (rc == SQLITE_ROW)
                sum -= store_checksum::ofRow(e.key, selectOne.raw(), 0);
            else if (rc != SQLITE_DONE)
                return abandon(rc);
            selectOne.reset();

            if (op.change == Change::Set) {
                replace.bind(1, e.key);
                switch (e.type) {
                    case ValueType::Int:
                        replace.bind(2, int64_t{e.intValue});
                        break;
                    case ValueType::Float:
                        replace.bind(2, double{e.floatValue});
                        break;
                    case ValueType::String:
                        replace.bind(2, e.stringValue);
                        break;
                }
                if ((rc = replace.step()) != SQLITE_DONE) return abandon(rc);
                replace.reset();
            } else {
                sqlite::Statement& s = op.change == Change::Add ? add : raise;
                s.bind(1, e.key);
                if (op.change == Change::Add) {
                    s.bind(2, op.delta);
                    s.bind(3, int64_t{op.lo});
                    s.bind(4, int64_t{op.hi});
                } else {
                    s.bind(2, int64_t{e.intValue});
                }
                if ((rc = s.step()) != SQLITE_ROW) return abandon(rc);
                const int64_t now = s.columnInt(0);
                if ((rc = s.step()) != SQLITE_DONE) return abandon(rc);
                s.reset();
                e.type = ValueType::Int;
                e.intValue = static_cast<int>(std::clamp<int64_t>(now, INT_MIN, INT_MAX));
            }
            sum += store_checksum::ofEntry(e);
        }
        writeSum.bind(1, static_cast<int64_t>(sum));
        if ((rc = writeSum.step()) != SQLITE_DONE) return abandon(rc);
        writeSum.reset();
        // Every commit brings the header page into the log with its own
        // number: what tells this log from an older one put back.
        if ((rc = writeCommitNumber()) != SQLITE_DONE) return abandon(rc);
        if ((rc = runOnce(finish)) != SQLITE_DONE) return abandon(rc);
        for (size_t i = 0; i < count; ++i)
            if (batch[i]->change != Change::Set) put(batch[i]->entry);
        // What reached the file, for a probe that kills the game to check
        // against (scripts/save/kill-probe.sh).
        if (log::systemDebugEnabled())
            for (size_t i = 0; i < count; ++i)
                if (batch[i]->entry.type == ValueType::Int)
                    log::systemDebug("saved {} {}", batch[i]->entry.key, batch[i]->entry.intValue);
        afterCommit();
        return SQLITE_OK;
    }

    // True when nothing is left unsaved.
    bool flushUnsaved() {
        if (unsaved.empty()) return true;
        if (!replace) return false;
        std::vector<Op*> batch;
        for (auto& [key, op] : unsaved)
            batch.push_back(&op);
        int rc = commit(batch.data(), batch.size());
        if (rc != SQLITE_OK && isFull(rc) && store_folder::giveUpReserve(folder))
            rc = commit(batch.data(), batch.size());
        if (rc == SQLITE_OK) {
            unsaved.clear();
            retryAfter = kFirstRetry;
            sqlite3_busy_timeout(db.raw(), kSetWaitMs);
            if (writeFailureReported)
                log::system("the store file " + path + " can be written again; every value is saved");
            writeFailureReported = false;
            store_folder::keepReserve(folder);
            return true;
        }
        failedWrite(rc);
        return false;
    }

    // A file locked by another program, a disk that filled up, a folder
    // that went away: the values are kept, and written when the file can
    // be written again (tried at least once a second, and at the end).
    void failedWrite(int rc) {
        // Later tries must not stall a frame; the store waits by trying again.
        if (isBusy(rc)) sqlite3_busy_timeout(db.raw(), 0);
        scheduleRetry();
        log::systemDebug("a write of the store failed ({}); tried again in {} ms", lastError,
                         retryAfter.count());
        if (writeFailureReported) return;
        writeFailureReported = true;
        log::system(isBusy(rc) ? "the store file " + path +
                                     " is locked by another program; values are kept until it is free"
                               : "cannot save to the store file " + path + " (" + lastError +
                                     "); values are kept and saved when it can be written again");
    }

    void scheduleRetry() {
        nextTry = std::chrono::steady_clock::now() + retryAfter;
        retryAfter = std::min(retryAfter * 2, kLongestRetry);
    }

    // Tries again what waits, when its time has come.
    void poll() {
        if (!waiting && unsaved.empty()) return;
        if (std::chrono::steady_clock::now() < nextTry) return;
        if (waiting) {
            attach(false);
            if (waiting) scheduleRetry();
            return;
        }
        flushUnsaved();
    }

    // Keeps `op` with the changes that wait, folded into what waits for its
    // key: increments add up, and anything after a set stays a set of the
    // value the run sees.
    static void merge(OpMap& map, const Op& op) {
        auto it = map.find(op.entry.key);
        if (it == map.end()) {
            map.emplace(op.entry.key, op);
            return;
        }
        Op& was = it->second;
        if (op.change == Change::Add && was.change == Change::Add) {
            was.delta = std::clamp<int64_t>(was.delta + op.delta, -(int64_t{1} << 40),
                                            int64_t{1} << 40);
            was.lo = op.lo;
            was.hi = op.hi;
        } else if (op.change == Change::Set || was.change != op.change) {
            was.change = Change::Set;
        }
        was.entry = op.entry;
    }

    // Writes changes through to the file, or keeps them for later.
    void save(Op* const* batch, size_t count) {
        if (folder.empty()) return;  // in memory the values are all there is
        if (replace && unsaved.empty() && !waiting) {
            const int rc = commit(batch, count);
            if (rc == SQLITE_OK) return;
            for (size_t i = 0; i < count; ++i)
                merge(unsaved, *batch[i]);
            if (isFull(rc) && store_folder::giveUpReserve(folder)) {
                flushUnsaved();
                return;
            }
            failedWrite(rc);
            return;
        }
        for (size_t i = 0; i < count; ++i)
            merge(unsaved, *batch[i]);
        poll();
    }

    // The entry for `key` in `map`, made when missing: from the spares while
    // they last, so that only a key past them allocates.
    Entry& slot(EntryMap& map, std::string_view key) {
        auto it = map.find(key);
        if (it != map.end()) return it->second;
        if (spares.empty()) {
            it = map.emplace(std::string(key), Entry{}).first;
        } else {
            EntryMap::node_type node = std::move(spares.back());
            spares.pop_back();
            node.key().assign(key.data(), key.size());
            it = map.insert(std::move(node)).position;
        }
        it->second.key.assign(key.data(), key.size());
        return it->second;
    }

    // Lays `e` over the values; the string keeps its capacity.
    Entry& put(const Entry& e) {
        Entry& to = slot(values, e.key);
        assign(to, e.type, e.intValue, e.floatValue, e.stringValue);
        if (!opaque.empty()) {
            if (auto it = opaque.find(e.key); it != opaque.end()) opaque.erase(it);
        }
        return to;
    }

    static void assign(Entry& e, ValueType type, int i, float f, std::string_view s) {
        e.type = type;
        e.intValue = i;
        e.floatValue = f;
        e.stringValue.assign(s.data(), s.size());
    }

    // The int a change of `key` starts from, as the run sees it.
    static bool intOf(const Entry* e, int64_t& out) {
        if (!e || e->type != ValueType::Int) return false;
        out = e->intValue;
        return true;
    }

    // Works out the value `op` leaves over `base` (the entry its key has
    // now, or none) into op.entry.
    static void resolve(Op& op, const Entry* base) {
        if (op.change == Change::Set) return;
        int64_t now = 0;
        const bool had = intOf(base, now);
        int64_t next = 0;
        if (op.change == Change::Add)
            next = std::clamp<int64_t>(now + op.delta, op.lo, op.hi);
        else
            next = had ? std::max<int64_t>(now, op.entry.intValue) : op.entry.intValue;
        op.entry.type = ValueType::Int;
        op.entry.intValue = static_cast<int>(next);
    }

    // Lays `op` over `map` (the values as read from the file).
    void apply(Op& op, EntryMap& map) {
        auto it = map.find(op.entry.key);
        resolve(op, it == map.end() ? nullptr : &it->second);
        put(op.entry);
    }

    // One change of one key, from a set, an increment or a raise.
    int change(std::string_view key, Change kind, ValueType type, int i, float f,
               std::string_view s, int64_t delta = 0, int lo = INT_MIN, int hi = INT_MAX) {
        Op& op = scratch;
        op.change = kind;
        op.delta = delta;
        op.lo = lo;
        op.hi = hi;
        op.entry.key.assign(key.data(), key.size());
        assign(op.entry, type, i, f, s);
        if (batchOpen) {
            resolve(op, find(key));
            merge(staged, op);
            return op.entry.intValue;
        }
        refresh();
        apply(op, values);
        Op* one = &op;
        save(&one, 1);
        return op.entry.intValue;
    }

    const Entry* find(std::string_view key) {
        if (!staged.empty())
            if (auto it = staged.find(key); it != staged.end()) return &it->second.entry;
        refresh();
        if (auto it = values.find(key); it != values.end()) return &it->second;
        return nullptr;
    }

    bool contains(std::string_view key) {
        if (find(key)) return true;
        return !opaque.empty() && opaque.find(key) != opaque.end();
    }

    void commitBatch() {
        refresh();
        std::vector<Op*> batch;
        for (auto& [key, op] : staged) {
            apply(op, values);
            batch.push_back(&op);
        }
        if (!batch.empty()) save(batch.data(), batch.size());
        staged.clear();
    }
};

KeyValueStore::KeyValueStore(const std::string& dataFolder) {
    open(dataFolder);
}

KeyValueStore::KeyValueStore(InMemory) : impl_(std::make_unique<Impl>()) {}

KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::open(const std::string& dataFolder) {
    impl_.reset();  // a store open before is closed (and its kept values saved) first
    impl_ = std::make_unique<Impl>();
    const std::string folder = dataFolder.empty() ? defaultDataFolder() : dataFolder;
    if (folder.empty()) {
        impl_->moveToMemory("no data folder for the store (neither XDG_DATA_HOME nor HOME is set)");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        impl_->moveToMemory("cannot make the data folder " + folder + " (" + ec.message() + ")");
        return;
    }
    impl_->folder = folder;
    impl_->file = (std::filesystem::path(folder) / kFileName).string();
    impl_->attach(true);
    if (impl_->waiting) impl_->scheduleRetry();
}

int KeyValueStore::getInt(std::string_view key, int fallback) const {
    const Entry* e = impl_->find(key);
    return e && e->type == ValueType::Int ? e->intValue : fallback;
}

float KeyValueStore::getFloat(std::string_view key, float fallback) const {
    const Entry* e = impl_->find(key);
    return e && e->type == ValueType::Float ? e->floatValue : fallback;
}

std::string KeyValueStore::getString(std::string_view key, const std::string& fallback) const {
    const Entry* e = impl_->find(key);
    return e && e->type == ValueType::String ? e->stringValue : fallback;
}

std::string_view KeyValueStore::peekString(std::string_view key, std::string_view fallback) const {
    const Entry* e = impl_->find(key);
    return e && e->type == ValueType::String ? std::string_view(e->stringValue) : fallback;
}

void KeyValueStore::setInt(std::string_view key, int value) {
    impl_->change(key, Change::Set, ValueType::Int, value, 0, {});
}

void KeyValueStore::setFloat(std::string_view key, float value) {
    impl_->change(key, Change::Set, ValueType::Float, 0, value, {});
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    impl_->change(key, Change::Set, ValueType::String, 0, 0, value);
}

int KeyValueStore::addInt(std::string_view key, int delta, int lo, int hi) {
    // What the game asked for, before any saving: a probe's count of what
    // a run earned (scripts/save/two_copies.py).
    log::systemDebug("add {} {}", key, delta);
    return impl_->change(key, Change::Add, ValueType::Int, 0, 0, {}, delta, lo, hi);
}

int KeyValueStore::raiseInt(std::string_view key, int atLeast) {
    return impl_->change(key, Change::Raise, ValueType::Int, atLeast, 0, {});
}

void KeyValueStore::poll() {
    impl_->poll();
}

void KeyValueStore::afterFixedUpdate(World& /*world*/, float /*dt*/) {
    impl_->poll();
}

bool KeyValueStore::hasKey(std::string_view key) const {
    return impl_->contains(key);
}

std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
    return impl_->readAll();
}

bool KeyValueStore::persistent() const {
    return !impl_->path.empty();
}

bool KeyValueStore::waitingToSave() const {
    return impl_->waiting || !impl_->unsaved.empty();
}

const std::string& KeyValueStore::filePath() const {
    return impl_->path;
}

KeyValueStore::Batch::Batch(KeyValueStore& store) : impl_(*store.impl_) {
    SPIN_ASSERT(
        !impl_.batchOpen,
        "a batch was opened inside another batch: let the outer batch hold the inner writes");
    impl_.batchOpen = true;
}

KeyValueStore::Batch::~Batch() {
    if (!impl_.batchOpen) return;
    impl_.batchOpen = false;
    impl_.staged.clear();
}

void KeyValueStore::Batch::commit() {
    if (!impl_.batchOpen) return;
    impl_.batchOpen = false;
    impl_.commitBatch();
}

std::string KeyValueStore::defaultDataFolder() {
    return store_file::defaultDataFolder();
}

const char* KeyValueStore::typeName(ValueType type) {
    switch (type) {
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::String:
            return "string";
    }
    return "int";
}

}  // namespace platform
