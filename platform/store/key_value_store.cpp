#include "platform/store/key_value_store.h"

#include <climits>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/sqlite_db.h"
#include "platform/store/store_file.h"

namespace platform {
namespace {

// One table. The value column has no declared type, so SQLite keeps each
// value in the class it was bound as (integer, real, text): that class is the
// entry's type, and no text that looks like a number is ever converted.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectOne = "SELECT value FROM entries WHERE key = ?1";
constexpr const char* kReplace = "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)";
constexpr const char* kSelectAll = "SELECT key, value FROM entries ORDER BY key";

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

}  // namespace

struct KeyValueStore::Impl {
    sqlite::Database db;
    sqlite::Statement selectOne, replace, selectAll;
    std::string path;  // "" while in memory
    bool readFailureReported = false, writeFailureReported = false;

    bool prepareStatements(int& rc) {
        selectOne = db.prepare(kSelectOne, rc);
        if (selectOne) replace = db.prepare(kReplace, rc);
        if (replace) selectAll = db.prepare(kSelectAll, rc);
        return static_cast<bool>(selectAll);
    }

    void closeDatabase() {
        selectOne = {};
        replace = {};
        selectAll = {};
        db.close();
    }

    Opened openFile(const std::string& file, std::string& why) {
        auto fail = [&](int rc) {
            why = db.errorMessage();
            return sqlite::isDamage(rc) ? Opened::Damaged : Opened::Unusable;
        };
        int rc = db.open(file);
        if (rc != SQLITE_OK) return fail(rc);
        // Every page is read here, at start-up, so that damage is found now
        // rather than by a read in the middle of a match.
        {
            sqlite::Statement check = db.prepare("PRAGMA quick_check", rc);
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
        if ((rc = db.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;")) != SQLITE_OK)
            return fail(rc);
        if ((rc = db.exec(kCreateTable)) != SQLITE_OK) return fail(rc);
        if (!prepareStatements(rc)) {
            // Any file of ours has the table's columns: this one is not a store.
            why = "not a store file: " + db.errorMessage();
            return Opened::Damaged;
        }
        return Opened::Ok;
    }

    std::vector<Entry> readAll() {
        std::vector<Entry> out;
        if (!selectAll) return out;
        while (selectAll.step() == SQLITE_ROW) {
            Entry e;
            e.key = selectAll.columnText(0);
            if (readValue(selectAll, 1, e)) out.push_back(std::move(e));
        }
        selectAll.reset();
        return out;
    }

    // From here on the values live in memory: those that could still be read
    // are kept, so the run goes on with the player's progress.
    void moveToMemory(const std::string& reason) {
        std::vector<Entry> kept = readAll();
        closeDatabase();
        path.clear();
        int rc = db.open(":memory:");
        if (rc == SQLITE_OK) rc = db.exec(kCreateTable);
        if (rc != SQLITE_OK || !prepareStatements(rc)) {
            log::systemError("the store cannot keep values even in memory: " + db.errorMessage());
            closeDatabase();
            return;
        }
        for (const Entry& e : kept)
            write(e);
        if (!reason.empty())
            log::system(reason + "; progress is kept in memory for this run and will not be saved");
    }

    void write(const Entry& e) {
        if (!replace) return;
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
        const int rc = replace.step();
        replace.reset();
        if (rc == SQLITE_DONE) return;
        if (!path.empty()) {
            // A disk that filled up or a folder that went away: the game goes
            // on, with this value too.
            moveToMemory("cannot save to the store file " + path + " (" + db.errorMessage() + ")");
            write(e);
        } else if (!writeFailureReported) {
            writeFailureReported = true;
            log::systemError("the store cannot keep a value in memory: " + db.errorMessage());
        }
    }

    bool read(const std::string& key, Entry& out) {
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
    Entry e{key, ValueType::Int, value, 0, {}};
    impl_->write(e);
}

void KeyValueStore::setFloat(const std::string& key, float value) {
    Entry e{key, ValueType::Float, 0, value, {}};
    impl_->write(e);
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    Entry e{key, ValueType::String, 0, 0, value};
    impl_->write(e);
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
