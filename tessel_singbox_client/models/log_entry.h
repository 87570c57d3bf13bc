#pragma once

#include <QString>

namespace tessel::singbox {

enum class LogLevel {
    trace,
    debug,
    info,
    warn,
    error,
    fatal,
    panic,
};

// The level's name in lower case ("warn").
[[nodiscard]] QString logLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::info;
    QString message;

    // "[WARN] message"
    [[nodiscard]] QString toString() const;
    bool operator==(const LogEntry &) const = default;
};

} // namespace tessel::singbox
