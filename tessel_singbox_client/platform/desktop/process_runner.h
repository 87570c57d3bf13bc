#pragma once

#include "shared/async/clock.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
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
        // Its owner gave it up (ProcessAbort) before it ended.
        abandoned,
    };
    End end = End::failedToStart;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    // Why the program could not be started.
    QString errorText;
};

// Lets the owner of some runs give them up at once: each run that was handed this object ends,
// whatever it waits for (a prompt nobody answers), and reports itself abandoned. Runs started
// after abandonAll() are not touched.
class ProcessAbort {
public:
    using RunId = quint64;

    RunId add(std::function<void()> abandon);
    void remove(RunId id);
    // Gives up every run that is still going; true when there was one.
    bool abandonAll();

private:
    std::map<RunId, std::function<void()>> _runs;
    RunId _nextId = 0;
};

// How long a run that was given up has to end on the termination signal before it is killed.
inline constexpr std::chrono::milliseconds abandonedProcessGrace{2000};

// Runs a program directly, never through a shell, with its standard input closed, and awaits
// its end without blocking the event loop. A run that passes its time limit (on the injected
// clock) is killed and reported as timed out. `environment`, when given, replaces the one the
// program would inherit. A run given up through `abort` is ended (the termination signal, then a
// kill after the grace time) and reported as abandoned at once.
[[nodiscard]] QCoro::Task<ProcessOutcome> runProcess(QString program, QStringList arguments,
    std::shared_ptr<tervane::shared::Clock> clock, std::optional<std::chrono::milliseconds> limit,
    std::optional<QProcessEnvironment> environment = std::nullopt, std::shared_ptr<ProcessAbort> abort = nullptr);

// Takes over a process the caller no longer needs and ends it: with the termination signal and,
// should it still run after the grace time, a kill; or with a kill at once when no grace is
// given. The process object stays until the process has exited, so that it is always reaped.
void retireProcess(
    QProcess *process, std::shared_ptr<tervane::shared::Clock> clock, std::optional<std::chrono::milliseconds> grace);

} // namespace tessel::singbox
