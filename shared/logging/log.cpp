#include "shared/logging/log.h"

#include <QRegularExpression>
#include <QStringList>

namespace tervane::shared {

AppLogger &Log::logger()
{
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
    lines << mark + QStringLiteral("  PARAMETERS: ") + (body ? maskSecrets(*body) : QStringLiteral("null"));
    lines << mark + QStringLiteral("  ") + (isError ? QStringLiteral("ERROR") : QStringLiteral("RESPONSE"))
                 + QStringLiteral(": ") + maskSecrets(response);
    _log(lines.join(QLatin1Char('\n')), isError ? LogLevel::error : LogLevel::info);
}

QString maskSecrets(const QString &text)
{
    static const QRegularExpression jsonField(
        QStringLiteral(R"re(("(?:password|new_password|old_password|token|access_token|refresh_token|access|refresh)"\s*:\s*)"[^"]*")re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression mapField(
        QStringLiteral(R"re(\b((?:password|new_password|old_password|token|access_token|refresh_token|access|refresh)\s*[:=]\s*)(?!")[^,}&\s]+)re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression authHeader(QStringLiteral(R"re(\b(Authorization\s*[:=]\s*)("?)[^"\n,}]+)re"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    masked.replace(jsonField, QStringLiteral(R"(\1"***")"));
    masked.replace(mapField, QStringLiteral("\\1***"));
    masked.replace(authHeader, QStringLiteral("\\1\\2***"));
    return masked;
}

} // namespace tervane::shared
