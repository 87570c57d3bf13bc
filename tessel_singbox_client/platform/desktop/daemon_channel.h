#pragma once

#include "shared/async/clock.h"

#include "tessel_singbox_client/proto/daemon.grpc.pb.h"
#include "tessel_singbox_client/proto/singbox_desktop.grpc.pb.h"

#include <grpcpp/channel.h>
#include <grpcpp/support/channel_arguments.h>

#include <QDateTime>
#include <QString>

#include <chrono>
#include <memory>

namespace tessel::singbox {

// How the client's gRPC channels connect: plain text on loopback, a 5-second connection timeout,
// idle connections closed after 300 seconds, renewed after 3000 seconds, and reconnect attempts
// backed off to at most 2 seconds so that a restarted daemon is found again quickly.
struct ChannelSettings {
    std::chrono::milliseconds connectTimeout{5'000};
    std::chrono::milliseconds idleTimeout{300'000};
    std::chrono::milliseconds renewAfter{3'000'000};
    std::chrono::milliseconds initialReconnectBackoff{1'000};
    std::chrono::milliseconds maxReconnectBackoff{2'000};
};

// The gRPC arguments of these settings.
[[nodiscard]] grpc::ChannelArguments channelArguments(const ChannelSettings &settings);

// A plain-text channel to host:port; nothing is sent until the first call.
[[nodiscard]] std::shared_ptr<grpc::Channel> createLoopbackChannel(
    const QString &host, quint16 port, const ChannelSettings &settings);

// The three service clients of the daemon's system service on one channel.
struct DaemonStubs {
    std::shared_ptr<grpc::Channel> channel;
    std::shared_ptr<daemon_rpc::StartedService::Stub> started;
    std::shared_ptr<daemon_rpc::ManagedService::Stub> managed;
    std::shared_ptr<singbox_desktop::ControlService::Stub> control;
};

// The one channel to the daemon's system service. It is never closed; after `renewAfter` the next
// call gets a fresh channel, while calls already running finish on the old one.
class DaemonChannel {
public:
    DaemonChannel(QString host, quint16 port, ChannelSettings settings, std::shared_ptr<tervane::shared::Clock> clock);

    [[nodiscard]] const DaemonStubs &stubs();

private:
    void open();

    QString _host;
    quint16 _port;
    ChannelSettings _settings;
    std::shared_ptr<tervane::shared::Clock> _clock;
    DaemonStubs _stubs;
    tervane::shared::MonotonicTime _openedAt;
};

} // namespace tessel::singbox
