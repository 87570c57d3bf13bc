#pragma once

#include "shared/logging/app_logger.h"

#include <QString>
#include <optional>

namespace tervane::shared {

// The one logging facade. Entries read "[name] message" when a name is given.
class Log {
public:
    static void d(const QString &message, const QString &name = {});
    static void i(const QString &message, const QString &name = {});
    static void w(const QString &message, const QString &name = {});
    static void e(const QString &message, const QString &name = {}, const std::optional<QString> &stackTrace = {});
    static void _log(const QString &message, LogLevel level, const QString &name = {},
                     const std::optional<QString> &stackTrace = {});
    // Records a simulated call of a mock data source; credentials in body and response are masked.
    static void requestMock(const QString &description, bool isError, const QString &method, const QString &response,
                            const std::optional<QString> &body = {});

    [[nodiscard]] static QString entryText(const QString &message, const QString &name);
    // The process-wide logger, made on first use.
    [[nodiscard]] static AppLogger &logger();
};

// Masks the values of "password", "token", "access_token", "refresh_token" (and similar) fields in a
// JSON or form text, and the credentials of an Authorization header.
[[nodiscard]] QString maskSecrets(const QString &text);

} // namespace tervane::shared
