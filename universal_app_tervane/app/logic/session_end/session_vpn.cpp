#include "app/logic/session_end/session_vpn.h"

#include "app/logic/proxy/proxy_store.h"
#include "app/logic/proxy/vpn_engine.h"
#include "shared/logging/log.h"

#include <exception>
#include <optional>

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
    // The store overtakes what it has in flight (a password prompt is ended, a switch or a
    // connect goes no further) and disconnects what it knows to run.
    if (QPointer<ProxyStore> store = _store)
        co_await store->stopForSessionEnd();
    if (!_makeEngine)
        co_return true;
    // The store's `off` is not proof: an adoption still being checked, a state unknown after a
    // resume or a failed disconnect, an account with nothing selected. The daemon is asked.
    const std::shared_ptr<VpnEngine> engine = _makeEngine();
    // A prompt opened through another engine of the process ends too.
    engine->abandonPending();
    std::optional<bool> mayRun;
    try {
        mayRun = co_await engine->mayRunNow();
    } catch (const std::exception &error) {
        shared::Log::w(QStringLiteral("The VPN state could not be read: %1").arg(QString::fromUtf8(error.what())),
                       sessionVpnLog);
    }
    bool stopped = true;
    // A daemon that does not answer is not a stopped one: the stop goes all the same, and a state
    // that stays unknown afterwards counts as a VPN that did not stop.
    if (mayRun.value_or(true)) {
        shared::Log::i(mayRun ? QStringLiteral("Stopping a VPN that runs outside the store's knowledge")
                              : QStringLiteral("The VPN state is unknown; stopping it all the same"),
                       sessionVpnLog);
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
