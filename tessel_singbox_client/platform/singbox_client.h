#pragma once

#include "tessel_singbox_client/platform/singbox_platform_interface.h"

#include <QCoro/QCoroTask>

namespace tessel::singbox {

// The facade of the core client. Any number of them may exist; all forward to the one
// process-wide platform instance. Each call keeps that instance alive until it ends.
class SingboxClient {
public:
    SingboxClient() = default;

    // The package's initialisation, at most once per process: the first call runs it and every
    // call awaits the same outcome. It replaces the registered desktop instance by an
    // initialised one with the same environment (or the default environment when none was
    // registered) and derives the engine folders, in which nothing is written.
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

    // Forgets the process-wide initialisation and instance, ending the instance's loops; for
    // tests only.
    static void resetForTests();
};

} // namespace tessel::singbox
