// A thin owner of a SQLite connection and its prepared statements, private
// to the store. Values only ever reach SQL through bound parameters.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace platform::sqlite {

class Statement {
  public:
    Statement() = default;
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* raw() const { return stmt_; }

    // Parameters are numbered from 1. Text is bound without a copy, so it
    // must outlive the next reset.
    void bind(int index, const std::string& text);
    void bind(int index, int64_t value);
    void bind(int index, double value);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Ready for the next use, its parameters cleared.
    void reset();

    int columnType(int index) const;
    int64_t columnInt(int index) const;
    double columnDouble(int index) const;
    std::string columnText(int index) const;

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
  public:
    Database() = default;
    Database(Database&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { close(); }

    // Opens, creating the file if missing; ":memory:" for a database in memory.
    enum class Access { ReadWrite, ReadOnly };
    int open(const std::string& path, Access access = Access::ReadWrite);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    int exec(const char* sql);
    sqlite3* raw() const { return db_; }
    // An empty statement when the SQL does not compile; `rc` says why.
    Statement prepare(const char* sql, int& rc);
    // The last error of this connection, in SQLite's words.
    std::string errorMessage() const;

  private:
    sqlite3* db_ = nullptr;
};

// Whether a failure while reading a file says the file is at fault rather
// than the machine. The machine's faults (a lock, the disk, permissions,
// memory) pass; anything else SQLite finds reading a file of ours (damage,
// "not a database", "unsupported file format" from a header that claims a
// newer version) means this file cannot be the store.
inline bool isDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_NOLFS:
        case SQLITE_INTERRUPT:
            return false;
        default:
            return true;
    }
}

}  // namespace platform::sqlite
