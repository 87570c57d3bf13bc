// ProxyConnectRoad: the running core as found and as it reports. A VPN that runs when a selection
// appears is adopted; the core's status events, a resume, the latency test and the egress
// identity of a local proxy follow what runs.
#include "app/logic/proxy/proxy_connect_road.h"

#include "app/logic/proxy/proxy_latency_watch.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store_steps.h"
#include "app/logic/session/session_service.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"

#include <array>

namespace tervane::app {

using shared::StateProxy;
using namespace std::chrono_literals;

using proxy_store_steps::coreRuns;
using proxy_store_steps::quietly;

void ProxyConnectRoad::onSelectedKeyChanged(const std::optional<QString> &key)
{
    if (key && _state == StateProxy::disabled) {
        {
            shared::Action action;
            setState(StateProxy::off);
        }
        shared::spawn(adoptRunningVpn());
    } else if (!key && _state == StateProxy::off) {
        shared::Action action;
        setState(StateProxy::disabled);
    }
}

QCoro::Task<> ProxyConnectRoad::adoptRunningVpn()
{
    QPointer<ProxyConnectRoad> self(this);
    const auto key = _selection.trafficKey();
    if (!key)
        co_return;
    // Only a session, signed in or guest, adopts a running VPN: outside one it is stopped.
    if (_session && !_session->canAccessMainFlow())
        co_return;
    const quint64 generation = _connectGeneration;
    const auto engine = _engine;
    const bool running = co_await coreRuns(engine);
    // A connect or disconnect started during the check owns the state.
    if (!self || _isDisposed || !running || generation != _connectGeneration || _state == StateProxy::pending)
        co_return;
    {
        shared::Action action;
        setErrorMessage(QString());
        setState(StateProxy::on);
    }
    co_await quietly(engine->startTracking(*key), QStringLiteral("Traffic accounting (start)"));
    if (!self || isStale(generation))
        co_return;
    // The running core was configured by an earlier run, perhaps for another choice: it is
    // brought to the current selection, as a switch would. A local proxy's core cannot say which
    // proxy it runs through, so it connects anew; a purchased proxy's outbound is selected, and
    // connects anew when the configuration lacks it.
    if (_selection.usesLocalProxy()) {
        co_await reconnectSelectedProxy();
        co_return;
    }
    const bool selected = co_await applyOutboundForCurrentProxy(false, false);
    if (!self || isStale(generation))
        co_return;
    if (!selected) {
        co_await reconnect();
        co_return;
    }
    _latency.listen();
    shared::spawn(testLatency());
}

QCoro::Task<> ProxyConnectRoad::testLatency()
{
    // A local proxy in use has no outbounds of a purchased proxy to measure.
    if (_state != StateProxy::on || !_selection.hasSelection() || _selection.usesLocalProxy())
        co_return;
    co_await _latency.test(_selection.currentProxy());
}

void ProxyConnectRoad::onVpnStatus(ConnectionStatus status)
{
    if (_isDisposed)
        return;
    const auto engine = _engine;
    if (status == ConnectionStatus::error)
        shared::spawn(quietly(engine->stopTracking(), QStringLiteral("Stopping the traffic accounting")));
    if (_state != StateProxy::on)
        return;
    if (status != ConnectionStatus::disconnected && status != ConnectionStatus::error)
        return;
    {
        shared::Action action;
        if (status == ConnectionStatus::error)
            setErrorMessage(localized(QStringLiteral("Не удалось подключиться"), QStringLiteral("Connection failed")));
        setState(idleState());
    }
    _latency.stop();
    if (status == ConnectionStatus::disconnected)
        shared::spawn(quietly(engine->stopTracking(), QStringLiteral("Stopping the traffic accounting")));
    if (_service) {
        _service->clearPublicIpInfo();
        shared::spawn(_service->loadPublicIpInfo(3));
    }
}

QCoro::Task<> ProxyConnectRoad::resume()
{
    QPointer<ProxyConnectRoad> self(this);
    const auto key = _selection.trafficKey();
    if (!key || _state == StateProxy::pending)
        co_return;
    const quint64 generation = _connectGeneration;
    const auto engine = _engine;
    const bool running = co_await coreRuns(engine);
    // A connect or disconnect started during the check decides the state itself.
    if (!self || _isDisposed || _state == StateProxy::pending || generation != _connectGeneration)
        co_return;
    {
        shared::Action action;
        setErrorMessage(QString());
        setState(running ? StateProxy::on : StateProxy::off);
    }
    if (running) {
        co_await quietly(engine->startTracking(*key), QStringLiteral("Starting the traffic accounting"));
        if (!self || _isDisposed)
            co_return;
        _latency.listen();
        co_return;
    }
    _latency.stop();
    co_await quietly(engine->stopTracking(), QStringLiteral("Stopping the traffic accounting"));
    if (!self || !_service)
        co_return;
    const QPointer<ProxyService> service = _service;
    service->clearPublicIpInfo();
    co_await service->loadPublicIpInfo(3);
}

QCoro::Task<> ProxyConnectRoad::refreshLocalProxyEgressIdentity(qint64 localId, quint64 generation,
                                                                QString previousPublicIp)
{
    QPointer<ProxyConnectRoad> self(this);
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return;
    service->clearPublicIpInfo();
    const auto clock = _clock;
    const auto stillWanted = [&] {
        return self && service && !_isDisposed && generation == _connectGeneration && _selection.isLocal(localId);
    };
    constexpr std::array<std::chrono::milliseconds, 3> pauses{1s, 2s, 4s};
    for (size_t attempt = 0; attempt < pauses.size(); ++attempt) {
        co_await clock->sleep(pauses[attempt]);
        if (!stillWanted())
            co_return;
        const auto info = co_await service->loadPublicIpInfo(1);
        if (!stillWanted())
            co_return;
        if (!info || localId == 0)
            continue;
        // The address from before the connect is the user's own, not the proxy's exit: the
        // traffic does not leave through the proxy yet, and that address is never stored as the
        // proxy's (after the last attempt nothing is).
        if (!previousPublicIp.isEmpty() && info->ip == previousPublicIp) {
            // The last answer stays on screen: it is the address the traffic leaves from now.
            if (attempt + 1 < pauses.size())
                service->clearPublicIpInfo();
            continue;
        }
        try {
            co_await service->updateLocalProxyEgressIdentity(info->countryCode, localId, info->ip);
        } catch (const std::exception &error) {
            shared::Log::e(QString::fromUtf8(error.what()), QStringLiteral("save local proxy egress identity"));
        }
        co_return;
    }
}

} // namespace tervane::app
