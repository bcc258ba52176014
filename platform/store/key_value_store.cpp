#include "platform/store/key_value_store.h"

#include <climits>
#include <filesystem>
#include <map>
#include <set>
#include <random>
#include <system_error>
#include <vector>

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
    sqlite::Statement begin, finish, rollback, dataVersion;
    std::string path;  // "" while in memory
    // Every value, as the file holds it with the sets not yet written laid
    // over it: reads come from here and never reach SQLite, whose row
    // buffers and returned strings cost an allocation per read. Loaded with
    // the pass over the rows that checks their checksum at start-up, and
    // again when another program has written the file since (`seenVersion`).
    std::map<std::string, Entry, std::less<>> values;
    // Keys whose value is of a class the store does not know (a row written
    // by another program): present, but every typed read gives its default.
    std::set<std::string, std::less<>> opaque;
    int64_t seenVersion = 0;
    // Sets of the open batch, not yet written.
    bool batchOpen = false;
    std::map<std::string, Entry, std::less<>> staged;
    // Sets that found the file locked by another program: kept, and written
    // with the next set (or at the end) once the lock is gone.
    std::map<std::string, Entry, std::less<>> unsaved;
    bool readFailureReported = false, lockReported = false;
    std::string lastError;  // of the last write that failed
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
    }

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
        sqlite::Statement* all[] = {&selectOne, &replace,  &selectAll, &readSeal, &writeSum,
                                    &begin,     &finish,   &rollback,  &dataVersion};
        const char* sql[] = {kSelectOne,        kReplace, kSelectAll, kReadSeal,
                             kWriteSum,         "BEGIN IMMEDIATE",    "COMMIT",
                             "ROLLBACK",        "PRAGMA data_version"};
        for (size_t i = 0; i < std::size(all); ++i)
            if (!(*all[i] = db.prepare(sql[i], rc))) return false;
        return true;
    }

    void closeDatabase() {
        for (sqlite::Statement* s : {&selectOne, &replace, &selectAll, &readSeal, &writeSum, &begin,
                                     &finish, &rollback, &dataVersion})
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

    // Reads every row of the file into `values` (and `opaque`), and the
    // checksum of the rows as they are: one pass serves both.
    int loadRows(uint64_t& sum) {
        int rc = SQLITE_OK;
        sqlite::Statement fresh;  // a file being sealed has no kept statements yet
        if (!selectAll && !(fresh = db.prepare(kSelectAll, rc))) return rc;
        sqlite::Statement& all = selectAll ? selectAll : fresh;
        values.clear();
        opaque.clear();
        sum = 0;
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

    Opened openFile(const std::string& file, std::string& why) {
        values.clear();  // a file that fails a check gives no value to the run
        opaque.clear();
        const Opened opened = checkFile(file, why);
        if (opened != Opened::Ok) {
            values.clear();
            opaque.clear();
        }
        return opened;
    }

    Opened checkFile(const std::string& file, std::string& why) {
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
        sqlite3_busy_timeout(db.raw(), kSetWaitMs);
        return Opened::Ok;
    }

    // SQLite's count of the commits other connections made to the file.
    int readDataVersion(int64_t& out) {
        const int rc = dataVersion.step();
        if (rc == SQLITE_ROW) out = dataVersion.columnInt(0);
        dataVersion.reset();
        return rc == SQLITE_ROW ? SQLITE_OK : rc;
    }

    // Before a read: when another program (a second copy of the game) has
    // written the file since the values were loaded, they are loaded again,
    // so that a balance it changed is read as it is now and not overwritten
    // with a stale one. Asking allocates nothing; it costs a lock round trip
    // on the log's index, a few microseconds.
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
                for (const auto& [key, e] : unsaved)
                    put(e);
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
                out.push_back((s++)->second);
            }
        }
        return out;
    }

    // From here on the values live in memory, every one the run has; the
    // file is left as it was.
    void moveToMemory(const std::string& reason) {
        unsaved.clear();
        closeDatabase();
        path.clear();
        if (!reason.empty())
            log::system(reason + "; progress is kept in memory for this run and will not be saved");
    }

    // Writes `batch` in one transaction, with the checksum: all or nothing.
    // Every statement is kept prepared, so a set allocates nothing of its own.
    int commit(const Entry* const* batch, size_t count) {
        int rc = runOnce(begin);
        if (rc != SQLITE_DONE) {
            lastError = db.errorMessage();
            return rc;
        }
        auto abandon = [&](int code) {
            lastError = db.errorMessage();  // before the rollback says its own
            selectOne.reset();
            replace.reset();
            readSeal.reset();
            writeSum.reset();
            runOnce(rollback);
            return code;
        };
        // Read inside the transaction: another program may have set since.
        if ((rc = readSeal.step()) != SQLITE_ROW)
            return abandon(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc);
        uint64_t sum = static_cast<uint64_t>(readSeal.columnInt(1));
        readSeal.reset();
        for (size_t i = 0; i < count; ++i) {
            const Entry* e = batch[i];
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
        if ((rc = runOnce(finish)) != SQLITE_DONE) return abandon(rc);
        return SQLITE_OK;
    }

    // True when nothing is left unsaved.
    bool flushUnsaved() {
        if (unsaved.empty()) return true;
        std::vector<const Entry*> batch;
        for (const auto& [key, e] : unsaved)
            batch.push_back(&e);
        const int rc = commit(batch.data(), batch.size());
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

    // A disk that filled up or a folder that went away: the game goes on,
    // with these values too.
    void failedWrite() {
        moveToMemory("cannot save to the store file " + path + " (" + lastError + ")");
    }

    // Writes entries of `values` through to the file. In memory the values
    // are all there is.
    void save(const Entry* const* batch, size_t count) {
        if (!replace) return;
        if (!unsaved.empty()) {
            for (size_t i = 0; i < count; ++i)
                unsaved[batch[i]->key] = *batch[i];
            flushUnsaved();
            return;
        }
        const int rc = commit(batch, count);
        if (rc == SQLITE_OK) return;
        for (size_t i = 0; i < count; ++i)
            unsaved[batch[i]->key] = *batch[i];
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

    void set(std::string_view key, ValueType type, int i, float f, std::string_view s) {
        if (batchOpen) {
            assign(slot(staged, key), type, i, f, s);
            return;
        }
        Entry& e = slot(values, key);
        assign(e, type, i, f, s);
        if (!opaque.empty()) {
            if (auto it = opaque.find(key); it != opaque.end()) opaque.erase(it);
        }
        const Entry* one = &e;
        save(&one, 1);
    }

    const Entry* find(std::string_view key) {
        if (!staged.empty())
            if (auto it = staged.find(key); it != staged.end()) return &it->second;
        refresh();
        if (auto it = values.find(key); it != values.end()) return &it->second;
        return nullptr;
    }

    bool contains(std::string_view key) {
        if (find(key)) return true;
        return !opaque.empty() && opaque.find(key) != opaque.end();
    }

    void commitBatch() {
        std::vector<const Entry*> batch;
        for (auto& [key, e] : staged)
            batch.push_back(&put(e));
        staged.clear();
        if (!batch.empty()) save(batch.data(), batch.size());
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
    impl_->moveToMemory("cannot write the store file " + file + " (" + why + ")");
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
    impl_->set(key, ValueType::Int, value, 0, {});
}

void KeyValueStore::setFloat(std::string_view key, float value) {
    impl_->set(key, ValueType::Float, 0, value, {});
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    impl_->set(key, ValueType::String, 0, 0, value);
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
