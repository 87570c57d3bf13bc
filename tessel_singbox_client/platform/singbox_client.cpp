#include "tessel_singbox_client/platform/singbox_client.h"

#include "tessel_singbox_client/platform/async/settable.h"
#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"

#include <QDir>
#include <QStandardPaths>

#include <variant>

namespace tessel::singbox {

namespace {

using Initialization = Settable<std::monostate>;

std::shared_ptr<Initialization> &initializationSlot()
{
    static auto *slot = new std::shared_ptr<Initialization>();
    return *slot;
}

void initializeProcess()
{
    const auto registered = std::dynamic_pointer_cast<SingboxDesktop>(SingboxPlatformInterface::tryInstance());
    DesktopEnvironment environment = registered ? registered->environment() : DesktopEnvironment{};
    const quint16 port = environment.daemonPort;
    auto desktop = std::make_shared<SingboxDesktop>(std::move(environment));
    SingboxPlatformInterface::setInstance(desktop);

    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString temporary = QDir::tempPath();
    const QString engine = cache + QStringLiteral("/tessel_singbox_client_engine");
    const QString working = engine + QStringLiteral("/working");
    desktop->initialize(EngineOptions{.grpcPort = port}.withPaths(engine, temporary, working));
}

} // namespace

QCoro::Task<> SingboxClient::initialize()
{
    auto &slot = initializationSlot();
    if (!slot) {
        slot = Initialization::create();
        try {
            initializeProcess();
            slot->set({});
        } catch (...) {
            slot->fail(std::current_exception());
        }
    }
    const auto initialization = slot;
    co_await initialization->wait();
}

QCoro::Task<ServiceState> SingboxClient::getServiceState()
{
    const auto platform = SingboxPlatformInterface::sharedInstance();
    co_return co_await platform->getServiceState();
}

QCoro::Task<DaemonReadiness> SingboxClient::requestVPNPermission()
{
    const auto platform = SingboxPlatformInterface::sharedInstance();
    co_return co_await platform->requestVPNPermission();
}

QCoro::Task<> SingboxClient::checkConfig(QString config)
{
    const auto platform = SingboxPlatformInterface::sharedInstance();
    co_await platform->checkConfig(std::move(config));
}

QCoro::Task<> SingboxClient::connect(SessionOptions options)
{
    const auto platform = SingboxPlatformInterface::sharedInstance();
    co_await platform->connect(std::move(options));
}

QCoro::Task<> SingboxClient::disconnect()
{
    const auto platform = SingboxPlatformInterface::sharedInstance();
    co_await platform->disconnect();
}

QCoro::Task<> SingboxClient::urlTest(QString tag)
{
    const auto platform = SingboxPlatformInterface::sharedInstance();
    co_await platform->urlTest(std::move(tag));
}

QCoro::Task<> SingboxClient::closeAllConnections()
{
    const auto platform = SingboxPlatformInterface::sharedInstance();
    co_await platform->closeAllConnections();
}

TrafficStats SingboxClient::getTrafficStats() const
{
    return SingboxPlatformInterface::instance().getTrafficStats();
}

EventStream<ServiceState> &SingboxClient::serviceStateStream()
{
    return SingboxPlatformInterface::instance().serviceStateStream();
}

EventStream<QString> &SingboxClient::faultStream()
{
    return SingboxPlatformInterface::instance().faultStream();
}

EventStream<TrafficStats> &SingboxClient::trafficStatsStream()
{
    return SingboxPlatformInterface::instance().trafficStatsStream();
}

EventStream<QList<LogEntry>> &SingboxClient::coreLogStream()
{
    return SingboxPlatformInterface::instance().coreLogStream();
}

EventStream<QList<OutboundGroup>> &SingboxClient::outboundGroupStream()
{
    return SingboxPlatformInterface::instance().outboundGroupStream();
}

void SingboxClient::resetForTests()
{
    initializationSlot().reset();
    SingboxPlatformInterface::clearInstance();
}

} // namespace tessel::singbox
