// ProxyStore: the connect tab. Its actions go to the connect road; the protocols offered, the
// latencies and the traffic it shows are read here; the store's lifecycle and end.
#include "app/logic/proxy/proxy_store.h"

#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store_steps.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/reactive/action.h"
#include "vpn/traffic/proxy_traffic_key.h"

namespace tervane::app {

using domain::LocalProxyModel;
using domain::ProxyModel;
using shared::TypeProxyEnum;
using namespace std::chrono_literals;

// --- protocols -----------------------------------------------------------------------------

TypeProxyEnum ProxyStore::effectiveProtocol() const
{
    // currentProxy() is asked only while a proxy is selected. With no selection the default
    // protocol is the answer, so callers get a protocol in both cases.
    return hasSelectedProxy() ? _protocols.effectiveProtocol(currentProxy()) : _protocols.defaultProtocol();
}

// With nothing selected the list is empty too. protocolLatencies() walks this list, so its map
// comes out empty in the same cases.
QList<TypeProxyEnum> ProxyStore::availableProtocolsForCurrent() const
{
    // A local proxy speaks its one protocol: the picker offers nothing that would reach the
    // purchased proxy behind it.
    if (!hasSelectedProxy() || usesLocalProxy())
        return {};
    return currentProxy().availableProtocols();
}

QList<TypeProxyEnum> ProxyStore::availableProtocols(const ProxyModel &proxy) const
{
    return ProxyService::availableProtocols(proxy);
}

TypeProxyEnum ProxyStore::protocolForProxy(const ProxyModel &proxy) const
{
    return _protocols.protocolForProxy(proxy);
}

// The proxy is taken by value, so the coroutine's frame owns it until the service's task has
// finished, whatever the caller does with its own object. Without a service the answer is false
// and nothing is attempted.
QCoro::Task<bool> ProxyStore::selectProxyProtocolAsync(ProxyModel proxy, TypeProxyEnum protocol)
{
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return false;
    co_return co_await service->selectProtocol(proxy, protocol);
}

QCoro::Task<bool> ProxyStore::selectProxiesProtocolAsync(ProxyList proxies, TypeProxyEnum protocol)
{
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return false;
    co_return co_await service->selectProtocols(proxies, protocol);
}

// --- latencies and traffic -----------------------------------------------------------------

bool ProxyStore::isTestingLatency() const
{
    return _latency->isTesting();
}

// Hands out a reference into the latency object without copying. latencies() builds a separate map
// from the same data, ordered by key, which later measurements do not touch.
const QHash<QString, qint32> &ProxyStore::latencyMap() const
{
    return _latency->latencies();
}

QVariantMap ProxyStore::latencies() const
{
    QVariantMap map;
    const auto &latencies = _latency->latencies();
    for (auto it = latencies.cbegin(); it != latencies.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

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
    // A protocol without a measured value is left out rather than entered as zero. The key is the
    // enum's number as text: a protocol numbered 2 with a latency of 85 becomes "2" -> 85.
    for (const TypeProxyEnum protocol : availableProtocolsForCurrent()) {
        if (const auto latency = latencyMsFor(protocol))
            map.insert(QString::number(static_cast<int>(protocol)), *latency);
    }
    return map;
}

qint64 ProxyStore::downloadedBytesForLocal(const LocalProxyModel &proxy) const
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
        // Zero counts are dropped, so readers must take a missing key as no traffic: {7: 0, 9:
        // 2048} becomes {"9": 2048}. A missing service gives an empty map in the same way.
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
    // The service supplies only the list here. The bytes come from the engine, one proxy at a
    // time, under the guest key made from its local id.
    for (const auto &proxy : _service->localProxyList()) {
        if (const qint64 bytes = downloadedBytesForLocal(proxy); bytes != 0)
            map.insert(QString::number(proxy.localId), bytes);
    }
    return map;
}

void ProxyStore::_tickMinute()
{
    const QDateTime now = _clock->now();
    // The signal goes out only when the clock's reading differs from the stored one, and after
    // _now is written, so a listener that reads it back gets the new time.
    if (now != _now) {
        shared::Action action;
        _now = now;
        shared::notify(this, &ProxyStore::nowChanged);
    }
    if (_isDisposed)
        return;
    // The index flips between 0 and 1, so the new timer goes into the other slot. The timer whose
    // callback is running now is not replaced during its own call, only on the next tick.
    _minuteTimer ^= 1U;
    _minuteTimers[_minuteTimer] = _clock->startTimer(1min, [this] { _tickMinute(); });
}

// --- the connect road ----------------------------------------------------------------------

QCoro::Task<> ProxyStore::onTapMainButtonAsync()
{
    // The road's task is returned as it is, without a co_await, so a failure inside it reaches
    // whoever awaits the returned task. The other forwards to the road that return a task work the
    // same way.
    return _road->tapMainButton();
}

QCoro::Task<> ProxyStore::connectProxy()
{
    return _road->connectProxy();
}

QCoro::Task<> ProxyStore::disconnectProxy(bool cancelReconnect)
{
    return _road->disconnectProxy(cancelReconnect);
}

QCoro::Task<> ProxyStore::stopForSessionEnd()
{
    return _road->stopForSessionEnd();
}

QCoro::Task<> ProxyStore::selectCurrentProxyAsync(ProxyModel proxy)
{
    return _road->selectProxy(std::move(proxy));
}

void ProxyStore::selectLocalProxy(const LocalProxyModel &proxy)
{
    _road->selectLocalProxy(proxy);
}

QCoro::Task<> ProxyStore::selectProtocolAsync(TypeProxyEnum protocol)
{
    return _road->selectProtocol(protocol);
}

void ProxyStore::deleteLocalProxy(const LocalProxyModel &proxy)
{
    shared::spawn(_road->deleteLocalProxy(proxy));
}

QCoro::Task<> ProxyStore::testCurrentCountryLatencyAsync()
{
    return _road->testLatency();
}

QCoro::Task<> ProxyStore::onAppResumed()
{
    return _road->resume();
}

QCoro::Task<> ProxyStore::onAppBackgrounded()
{
    // The local copy keeps the engine alive during the flush. Nothing of the store is used after
    // the wait begins, so the store may go away meanwhile.
    const auto engine = _engine;
    co_await proxy_store_steps::quietly(engine->flush(), QStringLiteral("Flushing the traffic accounting"));
}

void ProxyStore::disposeControllers()
{
    if (_isDisposed)
        return;
    _stateDisposer.dispose();
    _localProxyDisposer.dispose();
    // The flag is set before the road and the edits are disposed, so whatever their end sets off
    // already finds the store marked as disposed. _tickMinute() reads it too and arms no further
    // timer.
    _isDisposed = true;
    _road->dispose();
    _edits->dispose();
    // Either slot may hold the pending timer, so both are cancelled. Their callbacks hold a bare
    // this and must not fire once the store is gone.
    for (auto &timer : _minuteTimers) {
        if (timer)
            timer->cancel();
    }
    _latency->dispose();
    _vpnStatusSubscription.cancel();
    // The accounting is flushed before the core client lets go; the VPN keeps running.
    auto end = [](std::shared_ptr<VpnEngine> engine) -> QCoro::Task<> {
        // quietly() logs a failure instead of passing it on, so engine->dispose() is still reached
        // when ending the accounting throws a std::exception.
        co_await proxy_store_steps::quietly(engine->disposeTraffic(), QStringLiteral("Ending the traffic accounting"));
        engine->dispose();
    };
    // The engine is passed by value and lives in the coroutine's frame, which lets this last task
    // outlast the store.
    shared::spawn(end(_engine));
}

// --- the actions started without waiting ------------------------------------------------

void ProxyStore::onTapMainButton()
{
    shared::spawn(onTapMainButtonAsync());
}

void ProxyStore::selectCurrentProxy(const ProxyModel &proxy)
{
    // The task's by-value parameter copies the proxy, so the caller's reference need not outlive
    // this call.
    shared::spawn(selectCurrentProxyAsync(proxy));
}

void ProxyStore::selectProtocol(TypeProxyEnum protocol)
{
    shared::spawn(selectProtocolAsync(protocol));
}

void ProxyStore::selectProxyProtocol(const ProxyModel &proxy, TypeProxyEnum protocol)
{
    shared::spawn(selectProxyProtocolAsync(proxy, protocol));
}

void ProxyStore::testCurrentCountryLatency()
{
    shared::spawn(testCurrentCountryLatencyAsync());
}

} // namespace tervane::app
