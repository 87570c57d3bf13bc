#include "app/firebase_runtime.h"

#include "shared/async/spawn.h"
#include "shared/logging/log.h"

namespace tervane::app {

QCoro::Task<> FirebaseRuntime::recordError(std::exception_ptr error, QString stack, std::optional<QString> reason)
{
    if (!isAvailable())
        co_return;
    // A crash reporter would receive error, stack and reason here, never marked fatal.
    Q_UNUSED(error)
    Q_UNUSED(stack)
    Q_UNUSED(reason)
}

void AppLog::handle(const std::exception_ptr &error, const QString &stack, const QString &message)
{
    handle(shared::ErrorScope::describe(error), stack, message);
}

void AppLog::handle(const QString &error, const QString &stack, const QString &message)
{
    shared::Log::logger().writeError(error, stack, message);
}

} // namespace tervane::app
