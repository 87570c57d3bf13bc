/*
 * Turns each log call into a timestamped record and sends it through append(), the one path to
 * stderr and to the in-memory history. append() masks the text and the stack trace, prints the
 * record if its level and the flavour allow it, then stores it and emits recordAdded. The console
 * filter does not touch the history, which takes records of every level.
 */
#include "shared/logging/app_logger.h"

#include "shared/constants/runtime_flavor.h"
#include "shared/logging/log.h"

#include <QStringList>

#include <cstdio>

namespace tervane::shared {

QString levelTitle(LogLevel level)
{
    switch (level) {
    case LogLevel::verbose: return QStringLiteral("VERBOSE");
    case LogLevel::debug: return QStringLiteral("DEBUG");
    case LogLevel::info: return QStringLiteral("INFO");
    case LogLevel::warning: return QStringLiteral("WARNING");
    case LogLevel::error: return QStringLiteral("ERROR");
    case LogLevel::critical: return QStringLiteral("CRITICAL");
    case LogLevel::exception: return QStringLiteral("EXCEPTION");
    }
    return {};
}

AppLogger::AppLogger(QObject *parent)
    : QObject(parent)
{
}

void AppLogger::write(LogLevel level, const QString &text)
{
    append({QDateTime::currentDateTime(), level, text, {}});
}

void AppLogger::writeError(const QString &error, const QString &stackTrace, const QString &text)
{
    // The error gets a line of its own only when it differs from the text: error "timeout" with
    // text "load" gives "load" and "timeout" on two lines, while equal strings appear once.
    QString body = text;
    if (!error.isEmpty() && error != text)
        body += QLatin1Char('\n') + error;
    append({QDateTime::currentDateTime(), LogLevel::exception, body, stackTrace});
}

QString AppLogger::historyText() const
{
    QStringList lines;
    for (const auto &record : _history)
        lines << QStringLiteral("[%1] %2").arg(levelTitle(record.level), record.text);
    return lines.join(QLatin1Char('\n'));
}

// The console reaches the desktop session's journal: outside the developer flavour it carries only
// what needs attention, never the program's (or the core's) running commentary.
bool AppLogger::belongsOnConsole(LogLevel level) const
{
    // Levels are matched by name because the enumeration is not ordered by severity: error comes
    // first and warning follows verbose, so a numeric comparison would pick the wrong ones.
    switch (level) {
    case LogLevel::warning:
    case LogLevel::error:
    case LogLevel::critical:
    case LogLevel::exception: return true;
    case LogLevel::verbose:
    case LogLevel::debug:
    case LogLevel::info: {
        const auto flavor = _flavor.lock();
        return (flavor ? flavor->flavor() : EnvConstants::buildFlavor()) == Flavor::develop;
    }
    }
    return true;
}

void AppLogger::append(LogRecord record)
{
    // Masked once, here, so the console, the history and every copy of it hold the masked text.
    record.text = maskSecrets(record.text);
    record.stackTrace = maskSecrets(record.stackTrace);
    if (_console && (_consoleCarriesEverything || belongsOnConsole(record.level))) {
        const QByteArray line = QStringLiteral("%1 [%2] %3\n")
                                    .arg(record.time.toString(Qt::ISODateWithMs), levelTitle(record.level), record.text)
                                    .toUtf8();
        // The length is that of the UTF-8 bytes, so multi-byte characters are written whole.
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        if (!record.stackTrace.isEmpty()) {
            const QByteArray trace = record.stackTrace.toUtf8() + '\n';
            std::fwrite(trace.constData(), 1, static_cast<size_t>(trace.size()), stderr);
        }
    }
    // Dropping the oldest record before appending keeps the history within the limit: record 2001
    // pushes out the first.
    if (_history.size() >= historyLimit)
        _history.removeFirst();
    _history.append(record);
    Q_EMIT recordAdded(_history.constLast());
}

} // namespace tervane::shared

#include "moc_app_logger.cpp"
