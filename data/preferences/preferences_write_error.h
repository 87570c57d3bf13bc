#pragma once

#include "shared/exceptions/app_exception.h"

#include <QString>

#include <string>

namespace tervane::data {

// A preference that had to be stored was not (disk full, file not writable, key unavailable).
class PreferencesWriteError : public shared::AppException {
public:
    explicit PreferencesWriteError(const QString &key)
        : _what(QStringLiteral("The preference \"%1\" could not be stored").arg(key).toStdString())
    {
    }

    [[nodiscard]] const char *what() const noexcept override { return _what.c_str(); }

private:
    std::string _what;
};

} // namespace tervane::data
