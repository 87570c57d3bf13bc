#include "app/logic/session_end/session_vpn.h"

#include "app/logic/proxy/proxy_store.h"
#include "app/logic/proxy/vpn_engine.h"
#include "shared/logging/log.h"

#include <exception>

namespace tervane::app {

namespace {
const QString sessionVpnLog = QStringLiteral("SessionVpn");
} // namespace

SessionVpn::SessionVpn(EngineFactory makeEngine)
    : _makeEngine(std::move(makeEngine))
{
}

void SessionVpn::attach(ProxyStore *store)
{
    _store = store;
}

void SessionVpn::detach(ProxyStore *store)
{
    if (_store == store)
        _store.clear();
}

QCoro::Task<bool> SessionVpn::stop()
{
    if (QPointer<ProxyStore> store = _store) {
        const auto busy = [&store] {
            return store->stateProxy() == shared::StateProxy::on || store->stateProxy() == shared::StateProxy::pending;
        };
        // The store asked the core at its start whether it runs, adopted it then, and has
        // followed it since: one that is not connected (or connecting) needs no stop.
        if (!busy())
            co_return true;
        co_await store->disconnectProxy(true);
        // A disconnect overtaken by another road, or one the core refused, is checked below.
        if (store && !busy())
            co_return true;
    }
    if (!_makeEngine)
        co_return true;
    const std::shared_ptr<VpnEngine> engine = _makeEngine();
    bool running = false;
    try {
        running = co_await engine->isConnected();
    } catch (const std::exception &error) {
        // A core client that cannot start runs no VPN of ours.
        shared::Log::w(QStringLiteral("The VPN state could not be read: %1").arg(QString::fromUtf8(error.what())),
                       sessionVpnLog);
    }
    bool stopped = true;
    if (running) {
        shared::Log::i(QStringLiteral("Stopping a VPN that runs outside a session"), sessionVpnLog);
        try {
            co_await engine->stopTracking();
        } catch (const std::exception &error) {
            shared::Log::w(QStringLiteral("Traffic accounting (stop): %1").arg(QString::fromUtf8(error.what())),
                           sessionVpnLog);
        }
        stopped = co_await engine->disconnect();
    }
    engine->dispose();
    co_return stopped;
}

} // namespace tervane::app
