#include "app/firebase_runtime.h"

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

} // namespace tervane::app
