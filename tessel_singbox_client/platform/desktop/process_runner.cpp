/*
 * Turns one QProcess run into a single awaited outcome. The start failure, the exit, the time
 * limit and the abort all report to the same outcome object. Once it is set, the coroutine drops
 * its timer and abort registration and gives the process to retireProcess, which deletes it right
 * away if it has ended, or ends it and deletes it on exit.
 */
#include "tessel_singbox_client/platform/desktop/process_runner.h"

#include "shared/async/pending_work.h"
#include "tessel_singbox_client/platform/async/settable.h"

#include <QCoreApplication>
#include <QProcess>

#include <utility>

namespace tessel::singbox {

ProcessAbort::RunId ProcessAbort::add(std::function<void()> abandon)
{
    const RunId id = ++_nextId;
    _runs.emplace(id, std::move(abandon));
    return id;
}

void ProcessAbort::remove(RunId id)
{
    _runs.erase(id);
}

bool ProcessAbort::abandonAll()
{
    // Taken out first, so a callback that leads to add() or remove() changes the emptied map and
    // not the one being walked.
    auto runs = std::exchange(_runs, {});
    for (auto &[id, abandon] : runs)
        abandon();
    return !runs.empty();
}

QCoro::Task<ProcessOutcome> runProcess(QString program, QStringList arguments,
    std::shared_ptr<tervane::shared::Clock> clock, std::optional<std::chrono::milliseconds> limit,
    std::optional<QProcessEnvironment> environment, std::shared_ptr<ProcessAbort> abort)
{
    const tervane::shared::PendingWork::Scope pending;
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    if (environment)
        process->setProcessEnvironment(*environment);
    auto outcome = Settable<ProcessOutcome>::create();
    // A program that fails to start never emits finished, so this is its only report. A crash does
    // emit finished and is left to that handler.
    QObject::connect(process, &QProcess::errorOccurred, process, [process, outcome](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            outcome->set(
                ProcessOutcome{.end = ProcessOutcome::End::failedToStart, .errorText = process->errorString()});
    });
    QObject::connect(
        process, &QProcess::finished, process, [process, outcome](int exitCode, QProcess::ExitStatus exitStatus) {
            // Output is read only here; a run that timed out or was abandoned reports empty output
            // and exit code -1.
            outcome->set(ProcessOutcome{
                .end = exitStatus == QProcess::NormalExit ? ProcessOutcome::End::exited : ProcessOutcome::End::crashed,
                .exitCode = exitCode,
                .standardOutput = process->readAllStandardOutput(),
                .standardError = process->readAllStandardError(),
            });
        });
    std::unique_ptr<tervane::shared::TimerHandle> timer;
    if (limit) {
        // The timer only sets the outcome; the kill follows in retireProcess once the coroutine
        // resumes.
        timer = clock->startTimer(
            *limit, [outcome] { outcome->set(ProcessOutcome{.end = ProcessOutcome::End::timedOut}); });
    }
    std::optional<ProcessAbort::RunId> abortId;
    if (abort)
        abortId = abort->add([outcome] { outcome->set(ProcessOutcome{.end = ProcessOutcome::End::abandoned}); });
    process->start();
    // A program that reads its standard input sees end of file instead of waiting for text.
    process->closeWriteChannel();
    ProcessOutcome result = co_await outcome->wait();
    timer.reset();
    if (abortId)
        abort->remove(*abortId);
    // A run given up may be a privileged helper: it gets the chance to end cleanly.
    const bool abandoned = result.end == ProcessOutcome::End::abandoned;
    // Only an abandoned run gets the 2000 ms grace; one that timed out is killed at once.
    retireProcess(process, clock, abandoned ? std::optional(abandonedProcessGrace) : std::nullopt);
    co_return result;
}

void retireProcess(
    QProcess *process, std::shared_ptr<tervane::shared::Clock> clock, std::optional<std::chrono::milliseconds> grace)
{
    // Drops the outcome handlers, so the exit forced below does not report a second result.
    QObject::disconnect(process, nullptr, nullptr, nullptr);
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    // Until it has exited the application holds it: one still ending when the application goes is
    // killed and reaped by its destructor instead of being left behind.
    if (!process->parent() && QCoreApplication::instance())
        process->setParent(QCoreApplication::instance());
    // The kill timer keeps the clock it runs on, so that it can go after the clock's other users,
    // as late as the application itself.
    struct KillTimer {
        std::shared_ptr<tervane::shared::Clock> clock;
        std::unique_ptr<tervane::shared::TimerHandle> timer;
    };
    auto killTimer = std::make_shared<KillTimer>(KillTimer{.clock = clock, .timer = nullptr});
    QObject::connect(process, &QProcess::finished, process, [process, killTimer] {
        // The timer's callback holds a bare process pointer, so the timer must go before the
        // process is deleted.
        killTimer->timer.reset();
        process->deleteLater();
    });
    if (grace) {
        process->terminate();
        killTimer->timer = clock->startTimer(*grace, [process] { process->kill(); });
    } else {
        process->kill();
    }
}

} // namespace tessel::singbox
