#pragma once

#include "tessel_singbox_client/platform/singbox_platform_interface.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tessel::singbox {

// The facade of the core client over the platform instance it is handed; any number of them may
// share one instance. Each call keeps that instance alive until it ends.
class SingboxClient {
public:
    // Without an instance every call fails with StateError "SingboxPlatformInterface not
    // initialized".
    explicit SingboxClient(std::shared_ptr<SingboxPlatformInterface> platform);

    // The package's initialisation of the instance, at most once: the first call initialises it
    // with the daemon port of its environment (the default environment's for an instance that is
    // not the desktop's) and the engine folders it derives, in which nothing is written; later
    // calls find it initialised.
    [[nodiscard]] QCoro::Task<> initialize();

    [[nodiscard]] QCoro::Task<ServiceState> getServiceState();
    [[nodiscard]] QCoro::Task<DaemonReadiness> requestVPNPermission();
    [[nodiscard]] QCoro::Task<> checkConfig(QString config);
    [[nodiscard]] QCoro::Task<> connect(SessionOptions options);
    [[nodiscard]] QCoro::Task<> disconnect();
    [[nodiscard]] QCoro::Task<> urlTest(QString tag);
    [[nodiscard]] QCoro::Task<> closeAllConnections();
    [[nodiscard]] TrafficStats getTrafficStats() const;

    [[nodiscard]] EventStream<ServiceState> &serviceStateStream();
    [[nodiscard]] EventStream<QString> &faultStream();
    [[nodiscard]] EventStream<TrafficStats> &trafficStatsStream();
    [[nodiscard]] EventStream<QList<LogEntry>> &coreLogStream();
    [[nodiscard]] EventStream<QList<OutboundGroup>> &outboundGroupStream();

private:
    [[nodiscard]] std::shared_ptr<SingboxPlatformInterface> platform() const;

    std::shared_ptr<SingboxPlatformInterface> _platform;
};

} // namespace tessel::singbox
