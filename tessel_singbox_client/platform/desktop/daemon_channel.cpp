#include "tessel_singbox_client/platform/desktop/daemon_channel.h"

#include <grpc/grpc.h>
#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>
#include <grpcpp/support/channel_arguments.h>

namespace tessel::singbox {

namespace {
int millis(std::chrono::milliseconds duration)
{
    return static_cast<int>(duration.count());
}
} // namespace

grpc::ChannelArguments channelArguments(const ChannelSettings &settings)
{
    grpc::ChannelArguments arguments;
    // gRPC's least time for one connection attempt, i.e. the connection timeout.
    arguments.SetInt(GRPC_ARG_MIN_RECONNECT_BACKOFF_MS, millis(settings.connectTimeout));
    arguments.SetInt(GRPC_ARG_INITIAL_RECONNECT_BACKOFF_MS, millis(settings.initialReconnectBackoff));
    arguments.SetInt(GRPC_ARG_MAX_RECONNECT_BACKOFF_MS, millis(settings.maxReconnectBackoff));
    arguments.SetInt(GRPC_ARG_CLIENT_IDLE_TIMEOUT_MS, millis(settings.idleTimeout));
    // The daemon is on loopback: a proxy from the environment must never carry its control traffic.
    arguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
    return arguments;
}

std::shared_ptr<grpc::Channel> createLoopbackChannel(const QString &host, quint16 port, const ChannelSettings &settings)
{
    // gRPC shuts itself down when its last channel goes and starts again with the next one; a
    // restart while callback threads of the previous run still finish is unsafe. One extra
    // reference, never released, keeps it running for the life of the process.
    static const bool keepGrpcRunning = [] {
        grpc_init();
        return true;
    }();
    Q_UNUSED(keepGrpcRunning);
    const std::string target = QStringLiteral("%1:%2").arg(host).arg(port).toStdString();
    return grpc::CreateCustomChannel(target, grpc::InsecureChannelCredentials(), channelArguments(settings));
}

DaemonChannel::DaemonChannel(
    QString host, quint16 port, ChannelSettings settings, std::shared_ptr<tervane::shared::Clock> clock)
    : _host(std::move(host))
    , _port(port)
    , _settings(settings)
    , _clock(std::move(clock))
{
    open();
}

const DaemonStubs &DaemonChannel::stubs()
{
    if (_clock->monotonicNow() - _openedAt >= _settings.renewAfter)
        open();
    return _stubs;
}

void DaemonChannel::open()
{
    auto channel = createLoopbackChannel(_host, _port, _settings);
    _stubs = DaemonStubs{
        .channel = channel,
        .started = daemon_rpc::StartedService::NewStub(channel),
        .managed = daemon_rpc::ManagedService::NewStub(channel),
        .control = singbox_desktop::ControlService::NewStub(channel),
    };
    _openedAt = _clock->monotonicNow();
}

} // namespace tessel::singbox
