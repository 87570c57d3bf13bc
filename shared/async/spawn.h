#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <functional>

namespace tervane::shared {

// Receives what an un-awaited task throws. The start-up error scope installs the application's
// handler; until then errors are logged as "Uncaught exception".
using UncaughtErrorHandler = std::function<void(std::exception_ptr, const QString &stack)>;

class ErrorScope {
public:
    static void setHandler(UncaughtErrorHandler handler);
    static void report(std::exception_ptr error, const QString &stack = {});
    [[nodiscard]] static QString describe(const std::exception_ptr &error);
};

// Runs a task nobody awaits; whatever it throws reaches the error scope instead of vanishing.
void spawn(QCoro::Task<> task);

template<typename T>
void spawn(QCoro::Task<T> task)
{
    spawn([](QCoro::Task<T> inner) -> QCoro::Task<> { co_await std::move(inner); }(std::move(task)));
}

} // namespace tervane::shared
