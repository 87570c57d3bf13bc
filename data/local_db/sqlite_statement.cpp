/*
 * Wraps the life of one prepared statement: the constructor compiles it, bind fills the
 * parameters, step moves through the rows and the destructor finalises it. Values must be bound
 * before the first step, and columns read only after a step that returned true. Failures from
 * preparing, binding and stepping all end in one function that turns SQLite's code into an
 * exception.
 */
#include "data/local_db/sqlite_statement.h"

#include "data/local_db/local_database_exception.h"

#include <sqlite3.h>

namespace tervane::data {

// Must be called before anything else uses the connection, because message and extended code
// describe its latest call. Without a connection both come from the code alone.
void throwSqliteError(sqlite3 *db, int code, const QString &context)
{
    const int extended = db != nullptr ? sqlite3_extended_errcode(db) : code;
    const QString reason
        = db != nullptr ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    const QString message = QStringLiteral("%1: %2").arg(context, reason);
    if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw UniqueViolationException(message, extended);
    throw LocalDatabaseException(message, extended);
}

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql)
    : _db(db)
{
    const QByteArray text = sql.toUtf8();
    // If this fails the destructor does not run, but SQLite leaves the statement null, so nothing
    // leaks.
    const int code = sqlite3_prepare_v2(_db, text.constData(), static_cast<int>(text.size()), &_statement, nullptr);
    if (code != SQLITE_OK)
        throwSqliteError(_db, code, QStringLiteral("Local database statement failed"));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(_statement);
}

SqliteStatement &SqliteStatement::bind(int position, const SqlValue &value)
{
    int code = SQLITE_OK;
    if (const auto *number = std::get_if<qint64>(&value)) {
        code = sqlite3_bind_int64(_statement, position, *number);
    } else if (const auto *text = std::get_if<QString>(&value)) {
        const QByteArray bytes = text->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text at once; bytes is gone at the end of this
        // block.
        code = sqlite3_bind_text(
            _statement, position, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    } else {
        code = sqlite3_bind_null(_statement, position);
    }
    if (code != SQLITE_OK)
        fail(code);
    return *this;
}

bool SqliteStatement::step()
{
    const int code = sqlite3_step(_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    fail(code);
}

void SqliteStatement::run()
{
    while (step()) { }
}

// Integers and NULL keep their kind; anything else is read as text.
SqlValue SqliteStatement::column(int index) const
{
    switch (sqlite3_column_type(_statement, index)) {
    case SQLITE_NULL:
        return std::monostate();
    case SQLITE_INTEGER:
        return static_cast<qint64>(sqlite3_column_int64(_statement, index));
    default: {
        // Text is fetched before its size, since the conversion to UTF-8 may change the length.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(_statement, index));
        const int size = sqlite3_column_bytes(_statement, index);
        return QString::fromUtf8(text, size);
    }
    }
}

// SQLite gives 0 for NULL here, so use column where the difference matters.
qint64 SqliteStatement::columnInt(int index) const
{
    return sqlite3_column_int64(_statement, index);
}

void SqliteStatement::fail(int code) const
{
    throwSqliteError(_db, code, QStringLiteral("Local database statement failed"));
}

} // namespace tervane::data
