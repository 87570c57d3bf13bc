/*
 * Wraps engine work so that a thrown std::exception becomes a warning in the log: a failed state
 * query turns into false, and a failed step simply ends.
 */
#include "app/logic/proxy/proxy_store_steps.h"

#include "app/logic/proxy/vpn_engine.h"
#include "shared/logging/log.h"

namespace tervane::app::proxy_store_steps {

namespace {
const QString proxyStoreStepsLog = QStringLiteral("ProxyStore");
} // namespace

QCoro::Task<bool> coreRuns(std::shared_ptr<VpnEngine> engine)
{
    try {
        // The co_await has to stay inside the try, because a task rethrows its failure where it is
        // awaited.
        co_return co_await engine->isConnected();
    } catch (const std::exception &error) {
        shared::Log::w(QStringLiteral("The VPN state could not be read: %1").arg(QString::fromUtf8(error.what())),
                       proxyStoreStepsLog);
        co_return false;
    }
}

QCoro::Task<> quietly(QCoro::Task<> step, QString what)
{
    try {
        // The step was created by the caller, and its stored exception surfaces here. Exceptions
        // not derived from std::exception still pass through.
        co_await std::move(step);
    } catch (const std::exception &error) {
        shared::Log::w(QStringLiteral("%1 failed: %2").arg(what, QString::fromUtf8(error.what())), proxyStoreStepsLog);
    }
}

} // namespace tervane::app::proxy_store_steps
