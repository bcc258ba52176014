/*
 * Wraps SQLite's C interface in two move-only owners. A connection is opened, SQL is compiled
 * against it into statements, and a statement then runs through bind, step, column reads and
 * reset. SQLite's result codes go back to the caller as plain ints. A closed connection and an
 * empty statement are both a null pointer, which SQLite's close and finalize calls accept as a
 * no-op.
 */
#include "platform/store/sqlite_db.h"

#include "platform/store/sqlite_memory.h"

namespace platform::sqlite {

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::bind(int index, const std::string& text) {
    // The size is passed along, so text with zero bytes inside is bound whole.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}
void Statement::bind(int index, int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
}
void Statement::bind(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
}

int Statement::step() {
    return sqlite3_step(stmt_);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    // A reset alone keeps the old bindings, and with them pointers to text that may soon be gone.
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnType(int index) const {
    return sqlite3_column_type(stmt_, index);
}
int64_t Statement::columnInt(int index) const {
    return sqlite3_column_int64(stmt_, index);
}
double Statement::columnDouble(int index) const {
    return sqlite3_column_double(stmt_, index);
}
std::string Statement::columnText(int index) const {
    // The text is fetched before its size, since the fetch may convert the value and change its
    // byte count. A NULL column gives a null pointer and reads as "".
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, index)))
                : std::string();
}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        close();
        db_ = other.db_;
        other.db_ = nullptr;
    }
    return *this;
}

int Database::open(const std::string& path, Access access) {
    close();
    // SQLite refuses a new allocator once it is initialised, which the open below does.
    useRecyclingMemory();
    // A link at the store's name is not followed: what it points to is not
    // the game's to write.
    const int flags = access == Access::ReadOnly
                          ? SQLITE_OPEN_READONLY
                          : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    // A failed open usually still leaves a handle in db_, so errorMessage() can explain it; the
    // next open() or close() frees it.
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc == SQLITE_OK) sqlite3_extended_result_codes(db_, 0);
    return rc;
}

void Database::close() {
    // Statements are finalized by their owners first; v2 defers the close
    // rather than failing if one were still alive.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

int Database::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

Statement Database::prepare(const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return Statement();
    }
    return Statement(stmt);
}

std::string Database::errorMessage() const {
    return db_ ? sqlite3_errmsg(db_) : "no database open";
}

}  // namespace platform::sqlite
