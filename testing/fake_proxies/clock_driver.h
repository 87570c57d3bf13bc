#pragma once

#include "testing/support/fake_clock.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>

namespace tervane::testing {

// Runs the event loop until a few rounds in a row find nothing to do. Loopback traffic between
// sockets of this process is handed over by the kernel at once, so "nothing to do" means every
// byte in flight has been read and every follow-up step has run.
void settleNetwork();

namespace detail {
template<typename T>
QCoro::Task<> runInto(QCoro::Task<T> task, std::optional<T> *result, std::exception_ptr *error, bool *done)
{
    try {
        result->emplace(co_await std::move(task));
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
}
} // namespace detail

// Runs a task whose waits are on the fake clock: lets the network settle, then moves the clock to
// its next deadline, and again, until the task is done. Fails when the task stalls with nothing
// scheduled or when more than maxFakeTime would pass.
template<typename T>
T driveWithClock(FakeClock &clock, QCoro::Task<T> task,
                 std::chrono::milliseconds maxFakeTime = std::chrono::minutes(10))
{
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    auto runner = detail::runInto(std::move(task), &result, &error, &done);
    const shared::MonotonicTime limit = clock.monotonicNow() + maxFakeTime;
    while (true) {
        settleNetwork();
        if (done)
            break;
        if (clock.monotonicNow() > limit)
            throw std::runtime_error("driveWithClock: the task ran past its fake-time limit");
        if (!clock.advanceToNext())
            throw std::runtime_error("driveWithClock: the task stalled with nothing scheduled");
    }
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

} // namespace tervane::testing
