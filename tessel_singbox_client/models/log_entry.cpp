/*
 * Turns log levels into names and log entries into text with the level in upper case.
 */
#include "tessel_singbox_client/models/log_entry.h"

namespace tessel::singbox {

QString logLevelName(LogLevel level)
{
    // There is no default label, so the compiler can warn about a level without a case.
    switch (level) {
    case LogLevel::trace:
        return QStringLiteral("trace");
    case LogLevel::debug:
        return QStringLiteral("debug");
    case LogLevel::info:
        return QStringLiteral("info");
    case LogLevel::warn:
        return QStringLiteral("warn");
    case LogLevel::error:
        return QStringLiteral("error");
    case LogLevel::fatal:
        return QStringLiteral("fatal");
    case LogLevel::panic:
        return QStringLiteral("panic");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

QString LogEntry::toString() const
{
    // Both values go into one arg call, so a "%1" inside the message is not taken for a
    // placeholder.
    return QStringLiteral("[%1] %2").arg(logLevelName(level).toUpper(), message);
}

} // namespace tessel::singbox
