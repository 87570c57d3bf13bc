#pragma once

#include "tessel_singbox_client/models/daemon_readiness.h"
#include "tessel_singbox_client/models/log_entry.h"
#include "tessel_singbox_client/models/outbound_group.h"
#include "tessel_singbox_client/models/service_state.h"
#include "tessel_singbox_client/models/session_options.h"
#include "tessel_singbox_client/models/traffic_stats.h"
#include "tessel_singbox_client/platform/event_stream.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace tervane::app {

// What ProxyVpnCore needs of the core client: the calls and streams of the package's facade
// plus the platform instance's outbound selection. The program uses SingboxCoreClient; tests of
// the core's own timing hand in a scripted one.
class VpnCoreClient {
public:
    virtual ~VpnCoreClient() = default;

    // The package's initialisation, once per process.
    [[nodiscard]] virtual QCoro::Task<> initialize() = 0;
    // Throws when the state is unknown (the query failed or ran out of time).
    [[nodiscard]] virtual QCoro::Task<tessel::singbox::ServiceState> getServiceState() = 0;
    [[nodiscard]] virtual QCoro::Task<tessel::singbox::DaemonReadiness> requestVPNPermission() = 0;
    // Gives up the permission requests that wait for the person; they answer abandoned.
    virtual void abandonPermissionRequests() = 0;
    // Whether the system says the daemon's service does not run at all (stopped or not
    // installed), so that no VPN can run; false when it runs or nobody can tell.
    [[nodiscard]] virtual QCoro::Task<bool> isDaemonServiceDown() = 0;
    [[nodiscard]] virtual QCoro::Task<> checkConfig(QString config) = 0;
    [[nodiscard]] virtual QCoro::Task<> connect(tessel::singbox::SessionOptions options) = 0;
    [[nodiscard]] virtual QCoro::Task<> disconnect() = 0;
    // Selects the outbound in the group "proxy".
    [[nodiscard]] virtual QCoro::Task<> selectOutbound(QString outboundTag) = 0;
    [[nodiscard]] virtual QCoro::Task<> urlTest(QString tag) = 0;
    [[nodiscard]] virtual QCoro::Task<> closeAllConnections() = 0;
    [[nodiscard]] virtual tessel::singbox::TrafficStats getTrafficStats() const = 0;

    // Usable once initialize() has completed.
    [[nodiscard]] virtual tessel::singbox::EventStream<tessel::singbox::ServiceState> &serviceStateStream() = 0;
    [[nodiscard]] virtual tessel::singbox::EventStream<QString> &faultStream() = 0;
    [[nodiscard]] virtual tessel::singbox::EventStream<tessel::singbox::TrafficStats> &trafficStatsStream() = 0;
    [[nodiscard]] virtual tessel::singbox::EventStream<QList<tessel::singbox::LogEntry>> &coreLogStream() = 0;
    [[nodiscard]] virtual tessel::singbox::EventStream<QList<tessel::singbox::OutboundGroup>> &outboundGroupStream()
        = 0;
};

} // namespace tervane::app
