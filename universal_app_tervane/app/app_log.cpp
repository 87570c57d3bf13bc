/*
 * Both overloads end in one writeError call on the shared logger; an exception pointer is first
 * turned into text by ErrorScope::describe.
 */
#include "app/app_log.h"

#include "shared/async/spawn.h"
#include "shared/logging/log.h"

namespace tervane::app {

void AppLog::handle(const std::exception_ptr &error, const QString &stack, const QString &message)
{
    handle(shared::ErrorScope::describe(error), stack, message);
}

void AppLog::handle(const QString &error, const QString &stack, const QString &message)
{
    shared::Log::logger().writeError(error, stack, message);
}

} // namespace tervane::app
