#pragma once

#include <QString>

#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace tervane::data {

// A value of one column: NULL, a 64-bit integer or a text.
using SqlValue = std::variant<std::monostate, qint64, QString>;

// One prepared SQLite statement; parameters are always bound, never pasted into the text.
// Failures throw LocalDatabaseException (UniqueViolationException for a unique constraint).
class SqliteStatement {
public:
    SqliteStatement(sqlite3 *db, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Positions count from 1.
    SqliteStatement &bind(int position, const SqlValue &value);
    // True while a row is available.
    bool step();
    // Runs the statement to its end.
    void run();

    [[nodiscard]] SqlValue column(int index) const;
    [[nodiscard]] qint64 columnInt(int index) const;

private:
    [[noreturn]] void fail(int code) const;

    sqlite3 *_db;
    sqlite3_stmt *_statement = nullptr;
};

// Throws LocalDatabaseException with SQLite's message for `code`, introduced by `context`.
[[noreturn]] void throwSqliteError(sqlite3 *db, int code, const QString &context);

} // namespace tervane::data
