/*
 * Forwards every log call to one process-wide AppLogger. The level functions add their marks and
 * meet in _log(), which puts the name in front and picks a plain or an error record.
 */
#include "shared/logging/log.h"

#include <QStringList>

namespace tervane::shared {

AppLogger &Log::logger()
{
    // A function-local static is built once, even when several threads make the first call
    // together.
    static AppLogger instance;
    return instance;
}

QString Log::entryText(const QString &message, const QString &name)
{
    return name.isEmpty() ? message : QStringLiteral("[%1] %2").arg(name, message);
}

void Log::_log(const QString &message, LogLevel level, const QString &name, const std::optional<QString> &stackTrace)
{
    const QString text = entryText(message, name);
    // The presence of the trace decides, not its content: even an empty one leads to writeError(),
    // where the record gets the level exception and the level passed in is not used.
    if (stackTrace)
        logger().writeError(message, *stackTrace, text);
    else
        logger().write(level, text);
}

void Log::d(const QString &message, const QString &name)
{
    _log(QStringLiteral("💡 ") + message, LogLevel::debug, name);
}

void Log::i(const QString &message, const QString &name)
{
    _log(message, LogLevel::info, name);
}

void Log::w(const QString &message, const QString &name)
{
    _log(message, LogLevel::warning, name);
}

void Log::e(const QString &message, const QString &name, const std::optional<QString> &stackTrace)
{
    _log(QStringLiteral("💢 ") + message, LogLevel::error, name, stackTrace);
}

void Log::requestMock(const QString &description, bool isError, const QString &method, const QString &response,
                      const std::optional<QString> &body)
{
    const QString mark = isError ? QStringLiteral("🔴") : QStringLiteral("🟢");
    QStringList lines;
    lines << mark + QStringLiteral("  METHOD: ") + method;
    lines << mark + QStringLiteral("  DESCRIPTION: ") + description;
    // A body that was not given prints as null, an empty one as nothing after the colon.
    lines << mark + QStringLiteral("  PARAMETERS: ") + (body ? maskSecrets(*body) : QStringLiteral("null"));
    lines << mark + QStringLiteral("  ") + (isError ? QStringLiteral("ERROR") : QStringLiteral("RESPONSE"))
                 + QStringLiteral(": ") + maskSecrets(response);
    _log(lines.join(QLatin1Char('\n')), isError ? LogLevel::error : LogLevel::info);
}

} // namespace tervane::shared
