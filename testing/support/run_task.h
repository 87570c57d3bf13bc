#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <optional>

namespace tervane::testing {

// Runs a coroutine to completion on the Qt event loop and returns its result; what it throws is
// rethrown here. (QCoro 0.8's waitFor alone swallows the exception and then waits forever.)
template<typename T>
T runTask(QCoro::Task<T> task)
{
    std::optional<T> result;
    std::exception_ptr error;
    QCoro::waitFor([](QCoro::Task<T> inner, std::optional<T> &out, std::exception_ptr &failure) -> QCoro::Task<> {
        try {
            out.emplace(co_await std::move(inner));
        } catch (...) {
            failure = std::current_exception();
        }
    }(std::move(task), result, error));
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

inline void runTask(QCoro::Task<> task)
{
    std::exception_ptr error;
    QCoro::waitFor([](QCoro::Task<> inner, std::exception_ptr &failure) -> QCoro::Task<> {
        try {
            co_await std::move(inner);
        } catch (...) {
            failure = std::current_exception();
        }
    }(std::move(task), error));
    if (error)
        std::rethrow_exception(error);
}

// Processes pending events until the predicate holds or the round count runs out. It never
// waits for time to pass: after the first rounds a round waits at most a millisecond for an event
// another thread owes it.
bool processEventsUntil(const std::function<bool()> &predicate, int maxRounds = 10000);

class FakeClock;

// Runs a coroutine to its end on the event loop, moving the fake clock on to its next timer
// whenever nothing else can happen; what it throws is rethrown, and one that never ends throws.
void runTaskOnClock(FakeClock &clock, QCoro::Task<> task);

// The same for a coroutine with a result, which it returns.
template<typename T>
T runTaskOnClock(FakeClock &clock, QCoro::Task<T> task)
{
    std::optional<T> result;
    runTaskOnClock(clock, [](QCoro::Task<T> inner, std::optional<T> &out) -> QCoro::Task<> {
        out.emplace(co_await std::move(inner));
    }(std::move(task), result));
    return std::move(*result);
}

} // namespace tervane::testing
