#include "testing/support/run_task.h"

#include "testing/support/fake_clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <stdexcept>

namespace tervane::testing {

bool processEventsUntil(const std::function<bool()> &predicate, int maxRounds)
{
    // What a test waits for may come from another thread (a fake server, a child process). On a
    // loaded machine that thread may not run while this one spins, so after the first rounds
    // each round also waits a moment for the next event instead of spinning past it.
    constexpr int spinningRounds = 1000;
    for (int round = 0; round < maxRounds; ++round) {
        if (predicate())
            return true;
        if (round < spinningRounds) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        } else {
            QTimer wake;
            wake.setSingleShot(true);
            wake.start(1);
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return predicate();
}

void runTaskOnClock(FakeClock &clock, QCoro::Task<> task)
{
    bool done = false;
    std::exception_ptr error;
    [](QCoro::Task<> inner, bool &finished, std::exception_ptr &failure) -> QCoro::Task<> {
        try {
            co_await std::move(inner);
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    }(std::move(task), done, error);
    const auto settle = [] {
        for (int pass = 0; pass < 20; ++pass)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    };
    for (int round = 0; !done && round < 100000; ++round) {
        settle();
        if (!done && !clock.advanceToNext())
            settle();
    }
    if (error)
        std::rethrow_exception(error);
    if (!done)
        throw std::runtime_error("the task did not finish");
}

} // namespace tervane::testing
