#include "platform/store/key_value_store.h"

#include <climits>
#include <filesystem>
#include <map>
#include <random>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/assert.h"
#include "platform/core/log.h"
#include "platform/store/sqlite_db.h"
#include "platform/store/store_checksum.h"
#include "platform/store/store_file.h"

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

// How long SQLite waits for a lock another connection holds: at start-up a
// while, as nothing is on screen yet; for a set in a match only briefly.
// A lock that outlasts the wait does not lose the values (see `unsaved`).
constexpr int kStartWaitMs = 2000;
constexpr int kSetWaitMs = 250;
constexpr int kCloseWaitMs = 2000;

// The log is copied into the file after this many pages, and cut back to
// this size after a copy, so that it stays a few hundred kilobytes however
// long the game runs (SQLite's own default lets it reach 4 MB). A copy costs
// a sync of the disk, once per few dozen sets.
constexpr const char* kSetUp =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
    " PRAGMA wal_autocheckpoint=64; PRAGMA journal_size_limit=262144;";

enum class Opened { Ok, Damaged, Unusable };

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

}  // namespace

struct KeyValueStore::Impl {
    sqlite::Database db;
    sqlite::Statement selectOne, replace, selectAll, readSeal, writeSum;
    std::string path;  // "" while in memory
    // Sets of the open batch, not yet written.
    bool batchOpen = false;
    std::map<std::string, Entry> staged;
    // Sets that found the file locked by another program: kept, read back
    // from here, and written with the next set (or at the end) once the
    // lock is gone.
    std::map<std::string, Entry> unsaved;
    bool readFailureReported = false, writeFailureReported = false, lockReported = false;
    std::string lastError;  // of the last write that failed

    ~Impl() {
        if (unsaved.empty() || path.empty()) return;
        sqlite3_busy_timeout(db.raw(), kCloseWaitMs);
        if (!flushUnsaved())
            log::systemError(
                fmt::format("{} values could not be saved: the store file {} stayed "
                            "locked by another program",
                            unsaved.size(), path));
    }

    bool prepareStatements(int& rc) {
        selectOne = db.prepare(kSelectOne, rc);
        if (selectOne) replace = db.prepare(kReplace, rc);
        if (replace) selectAll = db.prepare(kSelectAll, rc);
        if (selectAll) readSeal = db.prepare(kReadSeal, rc);
        if (readSeal) writeSum = db.prepare(kWriteSum, rc);
        return static_cast<bool>(writeSum);
    }

    void closeDatabase() {
        selectOne = {};
        replace = {};
        selectAll = {};
        readSeal = {};
        writeSum = {};
        db.close();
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

    // The checksum of the rows as they are in the file now.
    int sumRows(uint64_t& sum) {
        int rc = SQLITE_OK;
        sqlite::Statement all = db.prepare(kSelectAll, rc);
        if (!all) return rc;
        sum = 0;
        while ((rc = all.step()) == SQLITE_ROW)
            sum += store_checksum::ofRow(all.columnText(0), all.raw(), 1);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Gives a file without a seal (new, or from before seals) its id and
    // checksum. The log is copied into the file at once, so that the id in
    // the header (read before SQLite opens the file) is there from now on.
    int seal() {
        int rc = db.exec("BEGIN IMMEDIATE");
        if (rc != SQLITE_OK) return rc;
        uint64_t sum = 0;
        const int32_t id = freshFileId();
        if ((rc = db.exec(kCreateTables)) == SQLITE_OK && (rc = sumRows(sum)) == SQLITE_OK) {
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
    // over this one (the ids disagree). `why` says which.
    bool sealHolds(int64_t userVersion, std::string& why) {
        int64_t fileId = 0, stored = 0;
        int rc = SQLITE_OK;
        {
            sqlite::Statement s = db.prepare(kReadSeal, rc);
            if (!s || s.step() != SQLITE_ROW) {
                why = "its checksum is missing";
                return false;
            }
            fileId = s.columnInt(0);
            stored = s.columnInt(1);
        }
        uint64_t sum = 0;
        if (sumRows(sum) != SQLITE_OK) {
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

    Opened openFile(const std::string& file, std::string& why) {
        const store_file::Header header = store_file::readHeader(file);
        if (header.exists && !header.sqlite) {
            why = "not a store file";
            return Opened::Damaged;
        }
        if (header.sqlite && !header.whole) {
            why = "it is not a whole number of pages: it was cut short";
            return Opened::Damaged;
        }
        if (!header.exists && store_file::hasLog(file)) {
            why = "a log without its store file";
            return Opened::Damaged;
        }
        auto fail = [&](int rc) {
            why = db.errorMessage();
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
        // reads as absent.
        {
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
        if (hasTable("seal")) {
            if (!sealHolds(userVersion, why)) return Opened::Damaged;
        } else if (userVersion != 0) {
            // Only a sealed file has an id: this one lost its seal.
            why = "its checksum is missing";
            return Opened::Damaged;
        } else if ((rc = seal()) != SQLITE_OK) {
            return fail(rc);
        }
        if (!prepareStatements(rc)) {
            // Any file of ours has the table's columns: this one is not a store.
            why = "not a store file: " + db.errorMessage();
            return Opened::Damaged;
        }
        sqlite3_db_config(db.raw(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        sqlite3_busy_timeout(db.raw(), kSetWaitMs);
        return Opened::Ok;
    }

    // Every entry: the file's, then what is kept back over it.
    std::vector<Entry> readAll() {
        std::map<std::string, Entry> all;
        if (selectAll) {
            while (selectAll.step() == SQLITE_ROW) {
                Entry e;
                e.key = selectAll.columnText(0);
                if (readValue(selectAll, 1, e)) all[e.key] = std::move(e);
            }
            selectAll.reset();
        }
        for (auto* over : {&unsaved, &staged})
            for (const auto& [key, e] : *over)
                all[key] = e;
        std::vector<Entry> out;
        out.reserve(all.size());
        for (auto& [key, e] : all)
            out.push_back(std::move(e));
        return out;
    }

    // From here on the values live in memory: those that could still be read
    // are kept, so the run goes on with the player's progress.
    void moveToMemory(const std::string& reason) {
        std::vector<Entry> kept = readAll();
        unsaved.clear();
        closeDatabase();
        path.clear();
        int rc = db.open(":memory:");
        if (rc == SQLITE_OK) rc = db.exec(kCreateTables);
        if (rc == SQLITE_OK)
            rc = db.exec("INSERT INTO seal (id, file_id, checksum) VALUES (1, 0, 0)");
        if (rc != SQLITE_OK || !prepareStatements(rc)) {
            log::systemError("the store cannot keep values even in memory: " + db.errorMessage());
            closeDatabase();
            return;
        }
        for (Entry& e : kept)
            if (!staged.count(e.key)) unsaved[e.key] = std::move(e);
        flushUnsaved();
        if (!reason.empty())
            log::system(reason + "; progress is kept in memory for this run and will not be saved");
    }

    // Writes `batch` in one transaction, with the checksum: all or nothing.
    int commit(const std::vector<const Entry*>& batch) {
        int rc = db.exec("BEGIN IMMEDIATE");
        if (rc != SQLITE_OK) {
            lastError = db.errorMessage();
            return rc;
        }
        auto abandon = [&](int code) {
            lastError = db.errorMessage();  // before the rollback says its own
            selectOne.reset();
            replace.reset();
            readSeal.reset();
            writeSum.reset();
            db.exec("ROLLBACK");
            return code;
        };
        // Read inside the transaction: another program may have set since.
        if ((rc = readSeal.step()) != SQLITE_ROW)
            return abandon(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc);
        uint64_t sum = static_cast<uint64_t>(readSeal.columnInt(1));
        readSeal.reset();
        for (const Entry* e : batch) {
            selectOne.bind(1, e->key);
            rc = selectOne.step();
            if (rc == SQLITE_ROW)
                sum -= store_checksum::ofRow(e->key, selectOne.raw(), 0);
            else if (rc != SQLITE_DONE)
                return abandon(rc);
            selectOne.reset();

            replace.bind(1, e->key);
            switch (e->type) {
                case ValueType::Int:
                    replace.bind(2, int64_t{e->intValue});
                    break;
                case ValueType::Float:
                    replace.bind(2, double{e->floatValue});
                    break;
                case ValueType::String:
                    replace.bind(2, e->stringValue);
                    break;
            }
            if ((rc = replace.step()) != SQLITE_DONE) return abandon(rc);
            replace.reset();
            sum += store_checksum::ofEntry(*e);
        }
        writeSum.bind(1, static_cast<int64_t>(sum));
        if ((rc = writeSum.step()) != SQLITE_DONE) return abandon(rc);
        writeSum.reset();
        if ((rc = db.exec("COMMIT")) != SQLITE_OK) return abandon(rc);
        return SQLITE_OK;
    }

    // True when nothing is left unsaved.
    bool flushUnsaved() {
        if (unsaved.empty()) return true;
        std::vector<const Entry*> batch;
        for (const auto& [key, e] : unsaved)
            batch.push_back(&e);
        const int rc = commit(batch);
        if (rc == SQLITE_OK) {
            unsaved.clear();
            if (!path.empty()) {
                sqlite3_busy_timeout(db.raw(), kSetWaitMs);
                if (lockReported)
                    log::system("the store file " + path + " is free again; every value is saved");
                lockReported = false;
            }
            return true;
        }
        if (!isBusy(rc)) failedWrite();
        return false;
    }

    void failedWrite() {
        if (!path.empty()) {
            // A disk that filled up or a folder that went away: the game goes
            // on, with these values too.
            moveToMemory("cannot save to the store file " + path + " (" + lastError + ")");
        } else if (!writeFailureReported) {
            writeFailureReported = true;
            log::systemError("the store cannot keep a value in memory: " + lastError);
        }
    }

    void save(std::vector<Entry> batch) {
        if (!replace) return;
        if (!unsaved.empty()) {
            for (Entry& e : batch)
                unsaved[e.key] = std::move(e);
            flushUnsaved();
            return;
        }
        std::vector<const Entry*> refs;
        for (const Entry& e : batch)
            refs.push_back(&e);
        const int rc = commit(refs);
        if (rc == SQLITE_OK) return;
        for (Entry& e : batch)
            unsaved[e.key] = std::move(e);
        if (isBusy(rc)) {
            // Another program (a second copy of the game, a backup tool)
            // holds the file: keep the values and try again with the next
            // set, without waiting in the meantime.
            sqlite3_busy_timeout(db.raw(), 0);
            if (!lockReported)
                log::system("the store file " + path +
                            " is locked by another program; values are kept until it is free");
            lockReported = true;
            return;
        }
        failedWrite();
    }

    void set(Entry e) {
        if (batchOpen) {
            staged[e.key] = std::move(e);
            return;
        }
        std::vector<Entry> one;
        one.push_back(std::move(e));
        save(std::move(one));
    }

    const Entry* keptBack(const std::string& key) const {
        if (auto it = staged.find(key); it != staged.end()) return &it->second;
        if (auto it = unsaved.find(key); it != unsaved.end()) return &it->second;
        return nullptr;
    }

    bool read(const std::string& key, Entry& out) {
        if (const Entry* e = keptBack(key)) {
            out = *e;
            return true;
        }
        if (!selectOne) return false;
        selectOne.bind(1, key);
        const int rc = selectOne.step();
        const bool found = rc == SQLITE_ROW && readValue(selectOne, 0, out);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE && !readFailureReported) {
            readFailureReported = true;
            log::system("cannot read the store (" + db.errorMessage() + "); defaults are used");
        }
        selectOne.reset();
        return found;
    }

    bool contains(const std::string& key) {
        if (keptBack(key)) return true;
        if (!selectOne) return false;
        selectOne.bind(1, key);
        const bool found = selectOne.step() == SQLITE_ROW;
        selectOne.reset();
        return found;
    }
};

KeyValueStore::KeyValueStore(const std::string& dataFolder) {
    open(dataFolder);
}

KeyValueStore::KeyValueStore(InMemory) : impl_(std::make_unique<Impl>()) {
    impl_->moveToMemory({});
}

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
    const std::string file = (std::filesystem::path(folder) / kFileName).string();
    std::string why;
    Opened opened = impl_->openFile(file, why);
    if (opened == Opened::Damaged && store_file::hasLog(file)) {
        // The log may be what is wrong (one copied in from another store, or
        // damaged itself): without it the file is as it was at its last copy.
        impl_->closeDatabase();
        std::string aside, error;
        if (!store_file::moveLogAside(file, aside, error)) {
            impl_->moveToMemory("the store file " + file + " is damaged (" + why +
                                ") and its log cannot be moved aside (" + error + ")");
            return;
        }
        log::system("the log beside the store file " + file + " did not fit it (" + why +
                    "); moved it aside to " + aside + " and reading the store without it");
        opened = impl_->openFile(file, why);
    }
    if (opened == Opened::Damaged) {
        impl_->closeDatabase();
        std::string aside, error;
        if (!store_file::moveAside(file, aside, error)) {
            impl_->moveToMemory("the store file " + file + " is damaged (" + why +
                                ") and cannot be moved aside (" + error + ")");
            return;
        }
        log::system("the store file " + file + " was damaged (" + why + "); moved it aside to " +
                    aside + " and starting on defaults");
        opened = impl_->openFile(file, why);
    }
    if (opened == Opened::Ok) {
        impl_->path = file;
        return;
    }
    impl_->closeDatabase();
    impl_->moveToMemory("cannot write the store file " + file + " (" + why + ")");
}

int KeyValueStore::getInt(const std::string& key, int fallback) const {
    Entry e;
    return impl_->read(key, e) && e.type == ValueType::Int ? e.intValue : fallback;
}

float KeyValueStore::getFloat(const std::string& key, float fallback) const {
    Entry e;
    return impl_->read(key, e) && e.type == ValueType::Float ? e.floatValue : fallback;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) const {
    Entry e;
    return impl_->read(key, e) && e.type == ValueType::String ? e.stringValue : fallback;
}

void KeyValueStore::setInt(const std::string& key, int value) {
    impl_->set(Entry{key, ValueType::Int, value, 0, {}});
}

void KeyValueStore::setFloat(const std::string& key, float value) {
    impl_->set(Entry{key, ValueType::Float, 0, value, {}});
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    impl_->set(Entry{key, ValueType::String, 0, 0, value});
}

bool KeyValueStore::hasKey(const std::string& key) const {
    return impl_->contains(key);
}

std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
    return impl_->readAll();
}

bool KeyValueStore::persistent() const {
    return !impl_->path.empty();
}

const std::string& KeyValueStore::filePath() const {
    return impl_->path;
}

KeyValueStore::Batch::Batch(KeyValueStore& store) : impl_(*store.impl_) {
    SPIN_ASSERT(!impl_.batchOpen, "a batch was opened inside another batch");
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
    std::vector<Entry> batch;
    for (auto& [key, e] : impl_.staged)
        batch.push_back(std::move(e));
    impl_.staged.clear();
    if (!batch.empty()) impl_.save(std::move(batch));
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
