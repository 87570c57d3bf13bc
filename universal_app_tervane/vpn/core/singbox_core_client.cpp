/*
 * Passes the calls of the VPN core on to two targets built over one platform object: the package's
 * facade for most of them, and the platform itself for outbound selection, giving up permission
 * requests and the daemon check. Apart from outbound selection, which is a coroutine here, the
 * facade's or platform's task is returned without being awaited, so its result or error reaches
 * the caller's own co_await unchanged.
 */
#include "vpn/core/singbox_core_client.h"

#include "tessel_singbox_client/platform/singbox_errors.h"

namespace tervane::app {

using namespace tessel::singbox;

SingboxCoreClient::SingboxCoreClient(std::shared_ptr<SingboxPlatformInterface> platform)
    : _platform(platform)
    , _client(std::move(platform))
{
}

QCoro::Task<> SingboxCoreClient::initialize()
{
    return _client.initialize();
}

QCoro::Task<ServiceState> SingboxCoreClient::getServiceState()
{
    return _client.getServiceState();
}

QCoro::Task<tessel::singbox::DaemonReadiness> SingboxCoreClient::requestVPNPermission()
{
    return _client.requestVPNPermission();
}

QCoro::Task<> SingboxCoreClient::checkConfig(QString config)
{
    return _client.checkConfig(std::move(config));
}

QCoro::Task<> SingboxCoreClient::connect(SessionOptions options)
{
    return _client.connect(std::move(options));
}

QCoro::Task<> SingboxCoreClient::disconnect()
{
    return _client.disconnect();
}

void SingboxCoreClient::abandonPermissionRequests()
{
    _platform->abandonPermissionRequests();
}

QCoro::Task<bool> SingboxCoreClient::isDaemonServiceDown()
{
    return _platform->isDaemonServiceDown();
}

QCoro::Task<> SingboxCoreClient::selectOutbound(QString outboundTag)
{
    // The copy lives in the coroutine frame, so the platform stays alive while the selection is
    // suspended, even if this client is destroyed meanwhile.
    const auto platform = _platform;
    // Thrown inside a coroutine, the error is kept in the task and surfaces when the caller awaits
    // it.
    if (!platform)
        throw StateError(QStringLiteral("SingboxPlatformInterface not initialized"));
    // The group is fixed: tag "a" is sent as the pair "proxy", "a".
    co_await platform->selectOutbound(QStringLiteral("proxy"), std::move(outboundTag));
}

QCoro::Task<> SingboxCoreClient::urlTest(QString tag)
{
    return _client.urlTest(std::move(tag));
}

QCoro::Task<> SingboxCoreClient::closeAllConnections()
{
    return _client.closeAllConnections();
}

TrafficStats SingboxCoreClient::getTrafficStats() const
{
    return _client.getTrafficStats();
}

EventStream<ServiceState> &SingboxCoreClient::serviceStateStream()
{
    return _client.serviceStateStream();
}

EventStream<QString> &SingboxCoreClient::faultStream()
{
    return _client.faultStream();
}

EventStream<TrafficStats> &SingboxCoreClient::trafficStatsStream()
{
    return _client.trafficStatsStream();
}

EventStream<QList<LogEntry>> &SingboxCoreClient::coreLogStream()
{
    return _client.coreLogStream();
}

EventStream<QList<OutboundGroup>> &SingboxCoreClient::outboundGroupStream()
{
    return _client.outboundGroupStream();
}

} // namespace tervane::app
