/*
 * Forwards each public call to one shared platform instance, which does the real work. Every call
 * first goes through platform(), which throws StateError while the pointer is empty. In the
 * coroutines that error is kept in the task and comes out at the co_await; in getTrafficStats and
 * the stream getters it leaves the call directly. Only initialize() adds logic of its own: it
 * works out a port and folders before handing them on.
 */
#include "tessel_singbox_client/platform/singbox_client.h"

#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"
#include "tessel_singbox_client/platform/singbox_errors.h"

#include <QDir>
#include <QStandardPaths>

namespace tessel::singbox {

SingboxClient::SingboxClient(std::shared_ptr<SingboxPlatformInterface> platform)
    : _platform(std::move(platform))
{
}

std::shared_ptr<SingboxPlatformInterface> SingboxClient::platform() const
{
    if (!_platform)
        throw StateError(QStringLiteral("SingboxPlatformInterface not initialized"));
    return _platform;
}

QCoro::Task<> SingboxClient::initialize()
{
    const auto platform = this->platform();
    if (platform->isInitialized())
        co_return;
    const auto desktop = std::dynamic_pointer_cast<SingboxDesktop>(platform);
    // Another platform has no environment to ask, so the cast gives null and a default-constructed
    // environment supplies the port.
    const quint16 port = desktop ? desktop->environment().daemonPort : DesktopEnvironment{}.daemonPort;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString temporary = QDir::tempPath();
    const QString engine = cache + QStringLiteral("/tessel_singbox_client_engine");
    const QString working = engine + QStringLiteral("/working");
    platform->initialize(EngineOptions{.grpcPort = port}.withPaths(engine, temporary, working));
}

QCoro::Task<ServiceState> SingboxClient::getServiceState()
{
    // The local copy lives in the coroutine frame, so the instance outlasts the suspension even if
    // this client is destroyed meanwhile.
    const auto platform = this->platform();
    co_return co_await platform->getServiceState();
}

QCoro::Task<DaemonReadiness> SingboxClient::requestVPNPermission()
{
    const auto platform = this->platform();
    co_return co_await platform->requestVPNPermission();
}

QCoro::Task<> SingboxClient::checkConfig(QString config)
{
    const auto platform = this->platform();
    co_await platform->checkConfig(std::move(config));
}

QCoro::Task<> SingboxClient::connect(SessionOptions options)
{
    const auto platform = this->platform();
    co_await platform->connect(std::move(options));
}

QCoro::Task<> SingboxClient::disconnect()
{
    const auto platform = this->platform();
    co_await platform->disconnect();
}

QCoro::Task<> SingboxClient::urlTest(QString tag)
{
    const auto platform = this->platform();
    co_await platform->urlTest(std::move(tag));
}

QCoro::Task<> SingboxClient::closeAllConnections()
{
    const auto platform = this->platform();
    co_await platform->closeAllConnections();
}

TrafficStats SingboxClient::getTrafficStats() const
{
    return platform()->getTrafficStats();
}

EventStream<ServiceState> &SingboxClient::serviceStateStream()
{
    // The temporary pointer is gone after the return, so the reference stays valid only while this
    // client or another owner holds the instance.
    return platform()->serviceStateStream();
}

EventStream<QString> &SingboxClient::faultStream()
{
    return platform()->faultStream();
}

EventStream<TrafficStats> &SingboxClient::trafficStatsStream()
{
    return platform()->trafficStatsStream();
}

EventStream<QList<LogEntry>> &SingboxClient::coreLogStream()
{
    return platform()->coreLogStream();
}

EventStream<QList<OutboundGroup>> &SingboxClient::outboundGroupStream()
{
    return platform()->outboundGroupStream();
}

} // namespace tessel::singbox
