/*
 * Turns the daemon's protobuf messages into the package's own models, and session options into a
 * start request. The functions keep no state and build new values, so a result stays valid after
 * its message is gone. Nested lists are copied in message order, and each log message has its
 * level mapped by logLevelOf on the way.
 */
#include "tessel_singbox_client/platform/desktop/daemon_messages.h"

#include <QDateTime>

namespace tessel::singbox {

ServiceState serviceStateOf(int status)
{
    // The parameter is a plain int, so a number this client has no name for still lands in the
    // default branch instead of failing.
    switch (status) {
    case daemon_rpc::ServiceStatus::STARTING:
        return ServiceState::starting;
    case daemon_rpc::ServiceStatus::STARTED:
        return ServiceState::started;
    case daemon_rpc::ServiceStatus::STOPPING:
        return ServiceState::stopping;
    default:
        return ServiceState::stopped;
    }
}

LogLevel logLevelOf(int level)
{
    switch (level) {
    case daemon_rpc::TRACE:
        return LogLevel::trace;
    case daemon_rpc::DEBUG:
        return LogLevel::debug;
    case daemon_rpc::WARN:
        return LogLevel::warn;
    case daemon_rpc::ERROR:
        return LogLevel::error;
    case daemon_rpc::FATAL:
        return LogLevel::fatal;
    case daemon_rpc::PANIC:
        return LogLevel::panic;
    default:
        return LogLevel::info;
    }
}

TrafficStats trafficStatsOf(const daemon_rpc::Status &status)
{
    return TrafficStats{.downlink = status.downlink(), .downlinkTotal = status.downlinktotal()};
}

QList<OutboundGroup> outboundGroupsOf(const daemon_rpc::Groups &groups)
{
    QList<OutboundGroup> result;
    result.reserve(groups.group_size());
    for (const auto &group : groups.group()) {
        OutboundGroup converted{.tag = QString::fromStdString(group.tag()),
            .selected = QString::fromStdString(group.selected()),
            .items = {}};
        converted.items.reserve(group.items_size());
        for (const auto &item : group.items()) {
            // A test time of 0 leaves the optional empty; converted like other values it would
            // read as a test made in 1970. Other values are seconds since the epoch, shown in
            // local time.
            std::optional<QDateTime> testedAt;
            if (item.urltesttime() != 0)
                testedAt = QDateTime::fromSecsSinceEpoch(item.urltesttime(), Qt::LocalTime);
            converted.items.append(OutboundGroupItem{.tag = QString::fromStdString(item.tag()),
                .urlTestTime = testedAt,
                .urlTestDelay = item.urltestdelay()});
        }
        result.append(std::move(converted));
    }
    return result;
}

QList<LogEntry> logEntriesOf(const daemon_rpc::Log &log)
{
    QList<LogEntry> entries;
    entries.reserve(log.messages_size());
    for (const auto &message : log.messages())
        entries.append(
            LogEntry{.level = logLevelOf(message.level()), .message = QString::fromStdString(message.message())});
    return entries;
}

singbox_desktop::StartServiceRequest startRequestOf(const SessionOptions &options)
{
    singbox_desktop::StartServiceRequest request;
    // toStdString gives UTF-8, so the size on the wire is counted in UTF-8 bytes, not in QString
    // characters.
    request.set_configcontent(options.configContent.toStdString());
    // This creates the nested options message inside the request, which owns it; the pointer must
    // not outlive the request.
    auto *startOptions = request.mutable_options();
    startOptions->set_systemproxyenabled(false);
    startOptions->set_oomkillerenabled(false);
    startOptions->set_oommemorylimit(0);
    startOptions->set_disableipv6(false);
    startOptions->set_networkmode(singbox_desktop::NETWORK_MODE_VPN);
    return request;
}

} // namespace tessel::singbox
