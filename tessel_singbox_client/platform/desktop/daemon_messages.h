#pragma once

#include "tessel_singbox_client/models/log_entry.h"
#include "tessel_singbox_client/models/outbound_group.h"
#include "tessel_singbox_client/models/service_state.h"
#include "tessel_singbox_client/models/session_options.h"
#include "tessel_singbox_client/models/traffic_stats.h"

#include "tessel_singbox_client/proto/daemon.pb.h"
#include "tessel_singbox_client/proto/singbox_desktop.pb.h"

#include <QList>

// Translations between the daemon's messages and the package's models.
namespace tessel::singbox {

// STARTING, STARTED and STOPPING keep their meaning; IDLE, FATAL and unknown values are stopped.
[[nodiscard]] ServiceState serviceStateOf(int status);
// INFO and unknown values are info.
[[nodiscard]] LogLevel logLevelOf(int level);
[[nodiscard]] TrafficStats trafficStatsOf(const daemon_rpc::Status &status);
[[nodiscard]] QList<OutboundGroup> outboundGroupsOf(const daemon_rpc::Groups &groups);
[[nodiscard]] QList<LogEntry> logEntriesOf(const daemon_rpc::Log &log);
// VPN mode with every flag off; only the configuration is taken from the options.
[[nodiscard]] singbox_desktop::StartServiceRequest startRequestOf(const SessionOptions &options);

} // namespace tessel::singbox
