/*
 * Runs a task that nobody awaits without losing its exception. A wrapper coroutine awaits the
 * task, catches whatever it throws and reports it to the one handler of the process, or to the log
 * while no handler is set.
 */
#include "shared/async/spawn.h"

#include "shared/logging/log.h"

#include <stdexcept>

namespace tervane::shared {

namespace {
UncaughtErrorHandler &handlerSlot()
{
    // Built on first use, so it is ready even when another static object's constructor sets a
    // handler or reports an error.
    static UncaughtErrorHandler handler;
    return handler;
}

QCoro::Task<> guarded(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        ErrorScope::report(std::current_exception());
    }
}
} // namespace

void ErrorScope::setHandler(UncaughtErrorHandler handler)
{
    handlerSlot() = std::move(handler);
}

void ErrorScope::report(std::exception_ptr error, const QString &stack)
{
    if (handlerSlot()) {
        handlerSlot()(error, stack);
        return;
    }
    Log::_log(QStringLiteral("Uncaught exception"), LogLevel::error, {}, describe(error));
}

QString ErrorScope::describe(const std::exception_ptr &error)
{
    try {
        // Rethrowing a null pointer is undefined, so null skips it and yields a null string.
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
    return {};
}

void spawn(QCoro::Task<> task)
{
    // The guarded coroutine starts eagerly and owns the task until it ends.
    [[maybe_unused]] auto running = guarded(std::move(task));
}

} // namespace tervane::shared
