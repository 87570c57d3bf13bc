#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace tervane::shared {

class RuntimeFlavor;

enum class LogLevel { error, critical, info, debug, verbose, warning, exception };

[[nodiscard]] QString levelTitle(LogLevel level);

struct LogRecord {
    QDateTime time;
    LogLevel level = LogLevel::info;
    QString text;
    QString stackTrace; // set for records made from an error object
};

// The application logger: console output plus an in-memory history that the log screen shows.
// Nothing is written to files.
class AppLogger : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype historyLimit = 2000;

    explicit AppLogger(QObject *parent = nullptr);

    void write(LogLevel level, const QString &text);
    void writeError(const QString &error, const QString &stackTrace, const QString &text);

    [[nodiscard]] const QList<LogRecord> &history() const { return _history; }
    [[nodiscard]] QString historyText() const;
    void setConsoleOutput(bool on) { _console = on; }
    // Outside the developer flavour the console carries warnings and errors only, unless told
    // to carry everything.
    void setConsoleCarriesEverything(bool on) { _consoleCarriesEverything = on; }
    // The flavour the console follows, handed over by the program's start; while none is alive
    // (before the start, after the program's container is gone) the build's flavour holds.
    void followFlavor(std::weak_ptr<const RuntimeFlavor> flavor) { _flavor = std::move(flavor); }

Q_SIGNALS:
    void recordAdded(const tervane::shared::LogRecord &record);

private:
    void append(LogRecord record);
    [[nodiscard]] bool belongsOnConsole(LogLevel level) const;

    QList<LogRecord> _history;
    bool _console = true;
    bool _consoleCarriesEverything = false;
    std::weak_ptr<const RuntimeFlavor> _flavor;
};

} // namespace tervane::shared
