#pragma once

// Running the program against the test daemon and the fake web API with a fake clock: a driver
// that lets real time pass only for loopback round trips and child processes, and moves the fake
// clock otherwise.

#include "shared/async/pending_work.h"
#include "tessel_singbox_client/platform/desktop/desktop_environment.h"
#include "testing/fake_daemon/fake_daemon.h"
#include "testing/support/fake_clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

namespace tervane::testing {

using namespace std::chrono_literals;

// Whether the fake clock may move while waiting.
enum class Clocked {
    no,
    yes,
};

// What the real-time cap of a drive counts from: its start, or the last counted operation that
// ended (for work of minutes that goes on, such as thousands of requests under the sanitizers on a
// loaded machine, where only a stall is a fault).
enum class CapFrom {
    start,
    lastFinished,
};

// However often operations end, a drive counted from the last one gives up after this much real
// time: a loop that keeps ending operations (a retry, a poll on the fake clock) is a fault too,
// and the test says so well before the test runner's own time-out.
inline constexpr std::chrono::milliseconds driveOverallCap = std::chrono::minutes(7);

// Whether a fake pkexec of the test daemon in use waits as a password prompt nobody answers (held
// by the test and not released).
inline bool anUnansweredPromptWaits()
{
    const QString state = qEnvironmentVariable("TERVANE_FAKE_DAEMON_DIR");
    if (state.isEmpty())
        return false;
    const QDir folder(state);
    if (QFile::exists(folder.filePath(QStringLiteral("pkexec_release"))))
        return false;
    QFile pidFile(folder.filePath(QStringLiteral("pkexec.pid")));
    if (!pidFile.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const qint64 pid = pidFile.readAll().trimmed().toLongLong(&ok);
    return ok && FakeDaemon::isLivePkexec(pid);
}

// How long a drive waits while nothing but an unanswered password prompt is pending: the program
// then waits for the person, which no test does, so the drive gives up at once rather than at the
// real-time cap.
inline constexpr std::chrono::milliseconds promptStallLimit = 3s;

// Runs the event loop until `done` holds. With Clocked::yes the fake clock jumps to its next
// deadline whenever nothing waits for the outside (no gRPC reply, no child process, no HTTP
// answer pending but those the fake web API holds back or delays on the fake clock), so 3-second
// pauses and 90-second time limits pass at once; real time passes only for the outside.
// With Clocked::no only real events are processed (for stream messages, which are not counted
// as pending). The real-time cap only keeps a broken test from hanging; it is generous because a
// loaded machine running sanitized builds can take many seconds for one round trip. A drive that
// gives up says on the error output what it was left waiting for.
inline bool drive(FakeClock &clock, const std::function<bool()> &done, Clocked clocked = Clocked::yes,
    std::chrono::milliseconds realCap = 60s, CapFrom capFrom = CapFrom::start)
{
    QElapsedTimer elapsed;
    elapsed.start();
    QElapsedTimer overall;
    overall.start();
    long long finished = shared::PendingWork::finished();
    QElapsedTimer promptStall;
    while (!done()) {
        if (capFrom == CapFrom::lastFinished && shared::PendingWork::finished() != finished) {
            finished = shared::PendingWork::finished();
            elapsed.restart();
        }
        if (elapsed.elapsed() > realCap.count() || overall.elapsed() > driveOverallCap.count()) {
            const std::string stall = elapsed.elapsed() > realCap.count() && capFrom == CapFrom::lastFinished
                ? " (the last " + std::to_string(elapsed.elapsed()) + " ms with no operation ended)"
                : std::string();
            std::fprintf(stderr, "drive: gave up after %lld ms of real time%s, %d operations still pending\n",
                         static_cast<long long>(overall.elapsed()), stall.c_str(), shared::PendingWork::count());
            return false;
        }
        // A program waiting for nothing but the person never gets on.
        if (shared::PendingWork::count() == 1 && anUnansweredPromptWaits()) {
            if (!promptStall.isValid())
                promptStall.start();
            else if (promptStall.elapsed() > promptStallLimit.count()) {
                std::fprintf(stderr, "drive: gave up: the program waits for a password prompt nobody answers\n");
                return false;
            }
        } else {
            promptStall.invalidate();
        }
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
        if (!done() && clocked == Clocked::yes && shared::PendingWork::count() == 0
            && clock.pendingCount() > 0)
            clock.advanceToNext();
    }
    return true;
}

// Runs like drive() until `done` holds, but gives up once the fake clock has moved `fakeLimit` on:
// for a wait the program bounds itself (a session's end, a stop), so that a test meeting a fault
// fails within seconds, saying what it waited for, instead of letting the program's loops tick on
// until the real-time cap.
inline bool driveWithin(FakeClock &clock, std::chrono::milliseconds fakeLimit, const std::function<bool()> &done)
{
    const auto until = clock.monotonicNow() + fakeLimit;
    const bool held = drive(clock, [&] { return done() || clock.monotonicNow() > until; });
    if (held && !done())
        std::fprintf(stderr, "drive: gave up after %lld ms on the fake clock\n",
                     static_cast<long long>(fakeLimit.count()));
    return held && done();
}

// Handles every event already posted (answers that have arrived, queued calls, what a fired fake
// timer set going) and returns without waiting for more, nor moving the fake clock: for checking
// that something has not happened by now.
inline void processPostedEvents()
{
    QAbstractEventDispatcher *dispatcher = QThread::currentThread()->eventDispatcher();
    // Each round may post more (a resumed coroutine's next step); the bound only ends a round trip
    // that never settles.
    for (int round = 0; round < 1000; ++round) {
        QCoreApplication::sendPostedEvents();
        if (!dispatcher->processEvents(QEventLoop::AllEvents))
            break;
    }
}

// Runs the event loop, without moving the fake clock, until no gRPC call, child process or HTTP
// request the program started still waits for its answer, then handles what the answers posted.
// Whatever the client asked of the test daemon is in its journal by then. False only for a broken
// test.
inline bool waitForAnswers(FakeClock &clock)
{
    const bool answered = drive(clock, [] { return shared::PendingWork::count() == 0; }, Clocked::no);
    processPostedEvents();
    return answered;
}

// The outcome of a task started with start().
template<typename T>
struct Outcome {
    bool done = false;
    std::conditional_t<std::is_void_v<T>, std::monostate, std::optional<T>> value;
    std::exception_ptr error;

    void rethrow() const
    {
        if (error)
            std::rethrow_exception(error);
    }
};

// Starts a task and records how it ends.
template<typename T>
std::shared_ptr<Outcome<T>> start(QCoro::Task<T> task)
{
    auto outcome = std::make_shared<Outcome<T>>();
    [](QCoro::Task<T> inner, std::shared_ptr<Outcome<T>> result) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(inner);
            else
                result->value = co_await std::move(inner);
        } catch (...) {
            result->error = std::current_exception();
        }
        result->done = true;
    }(std::move(task), outcome);
    return outcome;
}

// Runs the task to its end under drive(); returns its value or throws its error.
template<typename T>
T finish(FakeClock &clock, QCoro::Task<T> task, Clocked clocked = Clocked::yes)
{
    const auto outcome = start(std::move(task));
    if (!drive(
            clock, [&] { return outcome->done; }, clocked))
        throw std::runtime_error("the task did not finish");
    outcome->rethrow();
    if constexpr (!std::is_void_v<T>)
        return *outcome->value;
}

// A client environment that finds the test daemon's program, the fake pkexec and the daemon's
// port, runs on the fake clock, and reconnects to a restarted daemon at once.
inline tessel::singbox::DesktopEnvironment environmentFor(const FakeDaemon &daemon, std::shared_ptr<FakeClock> clock)
{
    tessel::singbox::DesktopEnvironment environment;
    environment.clock = std::move(clock);
    environment.programDirectory = daemon.programDirectory();
    environment.executableSearchPaths = {FakeDaemon::pkexecDirectory()};
    environment.daemonPort = daemon.port();
    // gRPC's least reconnect backoff.
    environment.channel.initialReconnectBackoff = 100ms;
    environment.channel.maxReconnectBackoff = 100ms;
    return environment;
}

} // namespace tervane::testing
