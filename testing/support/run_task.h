#pragma once

#include <QCoro/QCoroTask>

#include <functional>

namespace tervane::testing {

// Runs a coroutine to completion on the Qt event loop and returns its result.
template<typename T>
T runTask(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

inline void runTask(QCoro::Task<> task)
{
    QCoro::waitFor(std::move(task));
}

// Processes pending events until the predicate holds or the event count runs out; never sleeps.
bool processEventsUntil(const std::function<bool()> &predicate, int maxRounds = 10000);

} // namespace tervane::testing
