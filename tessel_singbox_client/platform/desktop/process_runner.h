#pragma once

#include "shared/async/clock.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

class QProcess;

namespace tessel::singbox {

struct ProcessOutcome {
    enum class End {
        exited,
        crashed,
        failedToStart,
        timedOut,
    };
    End end = End::failedToStart;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    // Why the program could not be started.
    QString errorText;
};

// Runs a program directly, never through a shell, with its standard input closed, and awaits
// its end without blocking the event loop. A run that passes its time limit (on the injected
// clock) is killed and reported as timed out. `environment`, when given, replaces the one the
// program would inherit.
[[nodiscard]] QCoro::Task<ProcessOutcome> runProcess(QString program, QStringList arguments,
    std::shared_ptr<tervane::shared::Clock> clock, std::optional<std::chrono::milliseconds> limit,
    std::optional<QProcessEnvironment> environment = std::nullopt);

// Takes over a process the caller no longer needs and ends it: with the termination signal and,
// should it still run after the grace time, a kill; or with a kill at once when no grace is
// given. The process object stays until the process has exited, so that it is always reaped.
void retireProcess(
    QProcess *process, std::shared_ptr<tervane::shared::Clock> clock, std::optional<std::chrono::milliseconds> grace);

} // namespace tessel::singbox
