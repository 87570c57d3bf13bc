#pragma once

#include "tessel_singbox_client/models/daemon_readiness.h"
#include "tessel_singbox_client/models/engine_options.h"
#include "tessel_singbox_client/models/log_entry.h"
#include "tessel_singbox_client/models/outbound_group.h"
#include "tessel_singbox_client/models/service_state.h"
#include "tessel_singbox_client/models/session_options.h"
#include "tessel_singbox_client/models/traffic_stats.h"
#include "tessel_singbox_client/platform/event_stream.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>

namespace tessel::singbox {

// The core client of one platform. The program's composition root owns one instance and hands it
// to the `SingboxClient`s that forward to it. Failures are thrown: PlatformException for a failed start, check or stop,
// GrpcError for the other daemon calls, StateError for use before initialisation, and the daemon
// manager's errors from requestVPNPermission.
class SingboxPlatformInterface {
public:
    virtual ~SingboxPlatformInterface() = default;

    virtual void initialize(EngineOptions options) = 0;
    [[nodiscard]] virtual bool isInitialized() const = 0;

    // Throws GrpcError when the daemon does not say (the query failed or ran out of time).
    [[nodiscard]] virtual QCoro::Task<ServiceState> getServiceState() = 0;
    [[nodiscard]] virtual QCoro::Task<DaemonReadiness> requestVPNPermission() = 0;
    // Gives up the requests that still wait for the person (an authentication prompt): they answer
    // DaemonReadiness::abandoned and what they would have run never runs.
    virtual void abandonPermissionRequests() = 0;
    // Whether the system says the daemon's service does not run at all (stopped or not installed):
    // then no VPN can run, whatever its state query says. False when it runs or nobody can tell.
    [[nodiscard]] virtual QCoro::Task<bool> isDaemonServiceDown() = 0;
    [[nodiscard]] virtual QCoro::Task<> checkConfig(QString config) = 0;
    [[nodiscard]] virtual QCoro::Task<> connect(SessionOptions options) = 0;
    [[nodiscard]] virtual QCoro::Task<> disconnect() = 0;
    // The group tag sent is always "proxy", whatever `groupTag` says.
    [[nodiscard]] virtual QCoro::Task<> selectOutbound(QString groupTag, QString outboundTag) = 0;
    [[nodiscard]] virtual QCoro::Task<> urlTest(QString tag) = 0;
    [[nodiscard]] virtual QCoro::Task<> closeAllConnections() = 0;
    // The last traffic reading; all zero while none is current.
    [[nodiscard]] virtual TrafficStats getTrafficStats() const = 0;

    // Broadcast streams; listening to one starts the loop that feeds it.
    [[nodiscard]] virtual EventStream<ServiceState> &serviceStateStream() = 0;
    [[nodiscard]] virtual EventStream<QString> &faultStream() = 0;
    [[nodiscard]] virtual EventStream<TrafficStats> &trafficStatsStream() = 0;
    [[nodiscard]] virtual EventStream<QList<LogEntry>> &coreLogStream() = 0;
    [[nodiscard]] virtual EventStream<QList<OutboundGroup>> &outboundGroupStream() = 0;
};

} // namespace tessel::singbox
