// ProxyStore: the latency test of the current proxy, the core's status events, resume and background, the egress
// identity of local proxies, and the store's end.
#include "app/logic/proxy/proxy_store.h"

#include "app/logic/proxy/proxy_latency_watch.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store_steps.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"
#include "vpn/singbox/singbox_config_builder.h"
#include "vpn/traffic/proxy_traffic_key.h"

#include <array>

namespace tervane::app {

using domain::ProxyModel;
using shared::StateProxy;
using shared::TypeProxyEnum;
using namespace std::chrono_literals;
using proxy_store_steps::coreRuns;
using proxy_store_steps::quietly;

namespace {

const QString proxyStoreWatchLog = QStringLiteral("ProxyStore");

} // namespace

std::optional<qint32> ProxyStore::latencyMsFor(TypeProxyEnum protocol) const
{
    // The latencies are those of a purchased proxy's outbounds, never shown for a local proxy.
    if (!hasSelectedProxy() || usesLocalProxy())
        return std::nullopt;
    return _latency->latencyMsFor(currentProxy(), protocol);
}

QVariantMap ProxyStore::protocolLatencies() const
{
    QVariantMap map;
    // The list is already empty for a local proxy or without a selection, so the loop needs no
    // check of its own for these cases.
    for (const TypeProxyEnum protocol : availableProtocolsForCurrent()) {
        if (const auto latency = latencyMsFor(protocol))
            map.insert(QString::number(static_cast<int>(protocol)), *latency);
    }
    return map;
}

qint64 ProxyStore::downloadedBytesForLocal(const domain::LocalProxyModel &proxy) const
{
    return _engine->downloadedBytes(ProxyTrafficKey::guest(proxy.localId));
}

QVariantMap ProxyStore::purchasedTraffic() const
{
    QVariantMap map;
    if (!_service)
        return map;
    const auto &traffic = _service->todaysTraffic();
    for (auto it = traffic.cbegin(); it != traffic.cend(); ++it) {
        // Only counts other than zero are entered, with the numeric id turned into text: 15 with
        // 300 bytes becomes "15" -> 300, and 16 with 0 bytes does not appear.
        if (it.value() != 0)
            map.insert(QString::number(it.key()), it.value());
    }
    return map;
}

QVariantMap ProxyStore::localTraffic() const
{
    QVariantMap map;
    if (!_service)
        return map;
    for (const auto &proxy : _service->localProxyList()) {
        if (const qint64 bytes = downloadedBytesForLocal(proxy); bytes != 0)
            map.insert(QString::number(proxy.localId), bytes);
    }
    return map;
}

void ProxyStore::_tickMinute()
{
    const QDateTime now = _clock->now();
    if (now != _now) {
        shared::Action action;
        _now = now;
        shared::notify(this, &ProxyStore::nowChanged);
    }
    if (_isDisposed)
        return;
    // Flipping between 0 and 1 leaves the timer that is firing untouched in its slot. The
    // assignment replaces the older one, which fired a tick earlier.
    _minuteTimer ^= 1U;
    _minuteTimers[_minuteTimer] = _clock->startTimer(1min, [this] { _tickMinute(); });
}

QCoro::Task<> ProxyStore::testCurrentCountryLatencyAsync()
{
    // A local proxy in use has no outbounds of a purchased proxy to measure.
    if (_stateProxy != StateProxy::on || !hasSelectedProxy() || usesLocalProxy())
        co_return;
    // The task ends only when the test does. In the cases ruled out above it ends at once, without
    // an error.
    co_await _latency->test(currentProxy());
}

void ProxyStore::_handleVpnStatus(ConnectionStatus status)
{
    if (_isDisposed)
        return;
    const auto engine = _engine;
    // An error stops the accounting whatever the proxy state is, so this comes before the check
    // for on. A plain disconnect is handled further down and only from on.
    if (status == ConnectionStatus::error)
        shared::spawn(quietly(engine->stopTracking(), QStringLiteral("Stopping the traffic accounting")));
    if (_stateProxy != StateProxy::on)
        return;
    if (status != ConnectionStatus::disconnected && status != ConnectionStatus::error)
        return;
    {
        shared::Action action;
        if (status == ConnectionStatus::error)
            setConnectErrorMessage(
                _localizedConnectError(QStringLiteral("Не удалось подключиться"), QStringLiteral("Connection failed")));
        // Without a selected proxy there is nothing to connect to, so the state becomes disabled
        // instead of off. The error text is set first, within the same action.
        setStateProxy(hasSelectedProxy() ? StateProxy::off : StateProxy::disabled);
    }
    _latency->stop();
    // The error case already stopped the accounting above, so only a disconnect does it here and
    // neither status stops it twice.
    if (status == ConnectionStatus::disconnected)
        shared::spawn(quietly(engine->stopTracking(), QStringLiteral("Stopping the traffic accounting")));
    // The stored public address belongs to the connection that has just ended. It is cleared
    // first, so it is not shown while the new one is being loaded.
    if (_service) {
        _service->clearPublicIpInfo();
        shared::spawn(_service->loadPublicIpInfo(3));
    }
}

QCoro::Task<> ProxyStore::onAppResumed()
{
    QPointer<ProxyStore> self(this);
    // The key is read before the first wait and kept in the frame for startTracking() below.
    // Without a key, or while a connect is pending, resuming changes nothing.
    const auto key = _selectedTrafficKey();
    if (!key || _stateProxy == StateProxy::pending)
        co_return;
    // Remembered so that a change during the wait can be noticed. If it was 4 here and is 5
    // afterwards, the answer about the core is out of date and is dropped.
    const quint64 generation = _connectGeneration;
    const auto engine = _engine;
    // A core whose state cannot be read gives false, so the code below then takes the path for a
    // stopped one.
    const bool running = co_await coreRuns(engine);
    // A connect or disconnect started during the check decides the state itself.
    if (!self || _isDisposed || _stateProxy == StateProxy::pending || generation != _connectGeneration)
        co_return;
    {
        shared::Action action;
        setConnectErrorMessage(QString());
        setStateProxy(running ? StateProxy::on : StateProxy::off);
    }
    if (running) {
        co_await quietly(engine->startTracking(*key), QStringLiteral("Starting the traffic accounting"));
        // Starting the accounting is another wait, so the store is checked again before its
        // latency object is touched.
        if (!self || _isDisposed)
            co_return;
        _latency->listen();
        co_return;
    }
    _latency->stop();
    co_await quietly(engine->stopTracking(), QStringLiteral("Stopping the traffic accounting"));
    if (!self || !_service)
        co_return;
    // Taken only after the last wait on the engine, so the pointer was checked just before it is
    // used.
    const QPointer<ProxyService> service = _service;
    service->clearPublicIpInfo();
    co_await service->loadPublicIpInfo(3);
}

QCoro::Task<> ProxyStore::onAppBackgrounded()
{
    const auto engine = _engine;
    co_await quietly(engine->flush(), QStringLiteral("Flushing the traffic accounting"));
}

// After a connect through a local proxy, looks up the public address and saves it with its country
// as that proxy's exit. It tries up to three times and gives up once the store, the connection or
// the selection has changed.
QCoro::Task<> ProxyStore::_refreshLocalProxyEgressIdentity(qint64 localId, quint64 generation, QString previousPublicIp)
{
    QPointer<ProxyStore> self(this);
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return;
    service->clearPublicIpInfo();
    const auto clock = _clock;
    // Checked after each wait in the loop. The pointers are tested first because the other
    // conditions read members of the store. The captures by reference are sound because the lambda
    // lives in the same coroutine frame as what it refers to.
    const auto stillWanted = [&] {
        if (!self || !service || _isDisposed || generation != _connectGeneration || !usesLocalProxy())
            return false;
        const auto current = currentLocalProxy();
        return current && current->localId == localId;
    };
    // The pauses come before the lookups, so the third lookup starts at least 1 + 2 + 4 = 7
    // seconds after the loop begins.
    constexpr std::array<std::chrono::milliseconds, 3> pauses{1s, 2s, 4s};
    for (size_t attempt = 0; attempt < pauses.size(); ++attempt) {
        co_await clock->sleep(pauses[attempt]);
        if (!stillWanted())
            co_return;
        const auto info = co_await service->loadPublicIpInfo(1);
        if (!stillWanted())
            co_return;
        // A failed lookup moves on to the next pause. With a local id of 0 the address is still
        // loaded each time, but nothing is saved.
        if (!info || localId == 0)
            continue;
        // The address from before the connect is the user's own, not the proxy's exit: the
        // traffic does not leave through the proxy yet, and that address is never stored as the
        // proxy's (after the last attempt nothing is).
        if (!previousPublicIp.isEmpty() && info->ip == previousPublicIp) {
            // The last answer stays on screen: it is the address the traffic leaves from now.
            if (attempt + 1 < pauses.size())
                service->clearPublicIpInfo();
            // With three pauses, attempts 0 and 1 clear the answer and attempt 2 keeps it, because
            // 2 + 1 is not below 3.
            continue;
        }
        try {
            co_await service->updateLocalProxyEgressIdentity(info->countryCode, localId, info->ip);
        } catch (const std::exception &error) {
            shared::Log::e(QString::fromUtf8(error.what()), QStringLiteral("save local proxy egress identity"));
        }
        // The first address that differs ends the loop, even when saving it failed; that failure
        // is logged and not tried again.
        co_return;
    }
}

void ProxyStore::disposeControllers()
{
    if (_isDisposed)
        return;
    _stateDisposer.dispose();
    _localProxyDisposer.dispose();
    // Set before the timers and the status subscription are cancelled, so a late tick arms nothing
    // and a late status event returns at once.
    _isDisposed = true;
    for (auto &timer : _minuteTimers) {
        if (timer)
            timer->cancel();
    }
    _latency->dispose();
    _edits->dispose();
    _vpnStatusSubscription.cancel();
    // The accounting is flushed before the core client lets go; the VPN keeps running.
    auto end = [](std::shared_ptr<VpnEngine> engine) -> QCoro::Task<> {
        co_await quietly(engine->disposeTraffic(), QStringLiteral("Ending the traffic accounting"));
        engine->dispose();
    };
    // Not awaited, because this method returns void. The task holds its own shared pointer to the
    // engine until the accounting has ended and dispose() has run.
    shared::spawn(end(_engine));
}

} // namespace tervane::app
