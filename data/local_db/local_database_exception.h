#pragma once

#include "shared/exceptions/app_exception.h"

#include <QString>

#include <string>

namespace tervane::data {

// The local database failed: it could not be opened, its stored model does not match this
// build's, or a statement failed. The text says which and why, and can be shown as it is.
class LocalDatabaseException : public shared::AppException {
public:
    explicit LocalDatabaseException(const QString &message, int sqliteCode = 0)
        : _message(message)
        , _what(message.toStdString())
        , _sqliteCode(sqliteCode)
    {
    }

    [[nodiscard]] const QString &message() const { return _message; }
    // SQLite's extended result code; 0 when the failure did not come from SQLite.
    [[nodiscard]] int sqliteCode() const { return _sqliteCode; }
    [[nodiscard]] const char *what() const noexcept override { return _what.c_str(); }

private:
    QString _message;
    std::string _what;
    int _sqliteCode;
};

// A put that would give a unique property a value another record already holds.
class UniqueViolationException : public LocalDatabaseException {
public:
    using LocalDatabaseException::LocalDatabaseException;
};

} // namespace tervane::data
