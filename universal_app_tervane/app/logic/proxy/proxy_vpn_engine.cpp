/*
 * Connection calls are handed straight to the shared core, and traffic calls to an optional
 * accounting service that receives that same core with each call. The two halves are independent
 * here: connecting does not start tracking, and disposing of the core does not dispose of the
 * traffic side, so callers sequence them. Rate and download changes reach listeners by relaying
 * the service's signals.
 */
#include "app/logic/proxy/proxy_vpn_engine.h"

#include "vpn/core/proxy_vpn_core.h"
#include "vpn/traffic/vpn_traffic_service.h"

namespace tervane::app {

ProxyVpnEngine::ProxyVpnEngine(std::shared_ptr<ProxyVpnCore> core, VpnTrafficService *traffic, QObject *parent)
    : VpnEngine(parent)
    , _core(std::move(core))
    , _traffic(traffic)
{
    if (traffic) {
        // The QObject:: prefix is required, because this class's own connect() hides the inherited
        // one. Signal is tied to signal, so the engine re-emits without a slot.
        QObject::connect(traffic, &VpnTrafficService::currentRateChanged, this, &VpnEngine::currentRateChanged);
        QObject::connect(traffic, &VpnTrafficService::downloadedChanged, this, &VpnEngine::downloadedChanged);
    }
}

ProxyVpnEngine::~ProxyVpnEngine() = default;

QCoro::Task<ConnectResult> ProxyVpnEngine::connect(QString configJson, QString outboundTag)
{
    return _core->connect(std::move(configJson), std::move(outboundTag));
}

QCoro::Task<bool> ProxyVpnEngine::disconnect()
{
    return _core->disconnect();
}

QCoro::Task<bool> ProxyVpnEngine::isConnected()
{
    return _core->isConnected();
}

QCoro::Task<std::optional<bool>> ProxyVpnEngine::mayRunNow()
{
    return _core->mayRunNow();
}

void ProxyVpnEngine::abandonPending()
{
    _core->abandonPending();
}

QCoro::Task<bool> ProxyVpnEngine::selectOutbound(QString outboundTag, bool resetConnections)
{
    return _core->selectOutbound(std::move(outboundTag), resetConnections);
}

QCoro::Task<> ProxyVpnEngine::urlTest(QString groupTag)
{
    return _core->urlTest(std::move(groupTag));
}

tessel::singbox::StreamSubscription ProxyVpnEngine::listenStatus(std::function<void(ConnectionStatus)> onStatus)
{
    // The stream delivers a const reference while the callback takes its status by value, so this
    // lambda adapts one to the other and each listener gets its own copy.
    return _core->statusStream().listen([onStatus = std::move(onStatus)](const ConnectionStatus &status) {
        onStatus(status);
    });
}

tessel::singbox::StreamSubscription ProxyVpnEngine::listenOutboundLatencies(
    std::function<void(const LatencyMap &)> onLatencies)
{
    return _core->listenOutboundLatencies(std::move(onLatencies));
}

void ProxyVpnEngine::dispose()
{
    _core->dispose();
}

QCoro::Task<> ProxyVpnEngine::initializeTraffic()
{
    // Without a service the task simply completes, so callers may await it unconditionally; the
    // other traffic tasks follow the same pattern.
    if (_traffic)
        co_await _traffic->initialize(_core);
}

QCoro::Task<> ProxyVpnEngine::startTracking(QString key)
{
    if (_traffic)
        co_await _traffic->startTracking(std::move(key), _core);
}

QCoro::Task<> ProxyVpnEngine::stopTracking()
{
    if (_traffic)
        co_await _traffic->stopTracking(_core);
}

QCoro::Task<> ProxyVpnEngine::switchProxy(QString key)
{
    if (_traffic)
        co_await _traffic->switchProxy(std::move(key), _core);
}

QCoro::Task<> ProxyVpnEngine::flush()
{
    if (_traffic)
        co_await _traffic->flush(_core);
}

QCoro::Task<> ProxyVpnEngine::disposeTraffic()
{
    if (_traffic)
        co_await _traffic->dispose(_core);
}

qint64 ProxyVpnEngine::downloadedBytes(const QString &key) const
{
    // Zero stands both for no traffic service and for a key whose count is zero; callers cannot
    // tell them apart.
    return _traffic ? _traffic->downloadedBytes(key) : 0;
}

qint64 ProxyVpnEngine::currentRate() const
{
    return _traffic ? _traffic->currentRate() : 0;
}

} // namespace tervane::app

#include "moc_proxy_vpn_engine.cpp"
