/*
 * Brings the daemon's service into a usable state and sends it single requests. initialize()
 * builds the service manager, the worker and the gRPC channel, which the other operations depend
 * on. A permission request probes the service, runs a privileged repair if needed and then polls
 * the daemon until it answers. The remaining calls take the stubs from the channel, await one
 * reply and, for some, translate a gRPC error into a platform error. Coroutines hold a shared
 * reference to the instance while they wait.
 */
#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"

#include "shared/async/pending_work.h"
#include "shared/logging/log.h"
#include "tessel_singbox_client/platform/desktop/application_worker.h"
#include "tessel_singbox_client/platform/desktop/daemon_channel.h"
#include "tessel_singbox_client/platform/desktop/daemon_messages.h"
#include "tessel_singbox_client/platform/desktop/daemon_service_manager.h"
#include "tessel_singbox_client/platform/desktop/grpc_call.h"
#include "tessel_singbox_client/platform/desktop/loop_control.h"
#include "tessel_singbox_client/platform/singbox_errors.h"

#include <google/protobuf/empty.pb.h>

namespace tessel::singbox {

using google::protobuf::Empty;
using tervane::shared::Log;

namespace {

const QString kLogName = QStringLiteral("SingboxDesktop");
const std::string kProxyGroup = "proxy";

QString statusName(DaemonServiceStatus status)
{
    switch (status) {
    case DaemonServiceStatus::running:
        return QStringLiteral("running");
    case DaemonServiceStatus::stopped:
        return QStringLiteral("stopped");
    case DaemonServiceStatus::notInstalled:
        return QStringLiteral("not installed");
    case DaemonServiceStatus::unknown:
        return QStringLiteral("unknown");
    }
    // Reached only by a value outside the enumeration; the switch has no default.
    return {};
}

} // namespace

// The clock is read from the member, not from the moved parameter; this works because _environment
// is declared before _loops.
SingboxDesktop::SingboxDesktop(DesktopEnvironment environment)
    : _environment(std::move(environment))
    , _loops(std::make_shared<LoopControl>(_environment.clock))
{
}

// The loop control is shared with the loops, so it outlives this object and they can still read
// its stop flag.
SingboxDesktop::~SingboxDesktop()
{
    // Ends the loops: running streams are cancelled and pauses woken, and each loop returns.
    _loops->stop();
}

void SingboxDesktop::initialize(EngineOptions options)
{
    _options = std::move(options);
    // The manager's address and the channel below use the same port, so the service is reached
    // where it is set to listen.
    const QString listenAddress = QStringLiteral("%1:%2").arg(kLoopbackHost).arg(_options.grpcPort);
    _manager = std::make_unique<DaemonServiceManager>(listenAddress, _environment);
    // The manager is a member too and outlives every call of the worker.
    _worker = std::make_unique<ApplicationWorker>(
        [manager = _manager.get()] { return manager->daemonBinaryPath(); }, _environment);
    // The channel comes last because its presence is what counts as initialised: by then the
    // manager and worker exist too.
    _channel
        = std::make_unique<DaemonChannel>(kLoopbackHost, _options.grpcPort, _environment.channel, _environment.clock);
}

void SingboxDesktop::requireInitialized() const
{
    if (!_channel)
        throw StateError(QStringLiteral("SingboxClient.initialize() must be called first"));
}

const DaemonStubs &SingboxDesktop::stubs() const
{
    requireInitialized();
    return _channel->stubs();
}

QCoro::Task<ServiceState> SingboxDesktop::getServiceState()
{
    // The one case answered without asking the daemon; unlike the other calls it does not throw
    // before initialisation.
    if (!_channel)
        co_return ServiceState::stopped;
    // The coroutine's own reference keeps the members alive if the caller drops the instance
    // during the wait.
    const auto self = shared_from_this();
    const tervane::shared::PendingWork::Scope pending;
    // A copy, not the reference that stubs() returns, so it belongs to this coroutine while it is
    // suspended.
    const DaemonStubs daemon = _channel->stubs();
    auto stream = ServerStream<daemon_rpc::ServiceStatus>::open(_environment.clock, timing::serviceStateDeadline,
        daemon.channel, Empty{}, [stub = daemon.started](auto *context, const auto &request, auto *queue) {
            return stub->PrepareAsyncSubscribeServiceStatus(context, request, queue);
        });
    // The subscription could go on, but its first message already answers the question.
    const std::optional<daemon_rpc::ServiceStatus> first = co_await stream->next();
    if (first)
        co_return serviceStateOf(first->status());
    // A query that failed or ran out of time says nothing about the service: it may still run
    // a session, so the caller must not take it for stopped.
    const grpc::Status status = stream->status();
    // A stream that ended normally without a message has an OK status, which would make no sense
    // as an error code, so UNKNOWN stands in for it.
    if (status.ok())
        throw GrpcError(grpc::StatusCode::UNKNOWN, QStringLiteral("the daemon sent no service state"));
    throw GrpcError(status.error_code(), QString::fromStdString(status.error_message()));
}

QCoro::Task<std::optional<singbox_desktop::DaemonInfo>> SingboxDesktop::daemonInfo()
{
    const auto self = shared_from_this();
    // Outside the try block: a missing initialisation still throws StateError instead of passing
    // for a silent daemon.
    const DaemonStubs daemon = stubs();
    auto call = unaryCall<singbox_desktop::DaemonInfo>(_environment.clock, timing::daemonInfoDeadline, daemon.channel,
        Empty{}, [stub = daemon.control](auto *context, const auto &request, auto *queue) {
            return stub->PrepareAsyncGetDaemonInfo(context, request, queue);
        });
    try {
        co_return co_await std::move(call);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

// Asks until the daemon answers or the attempts run out. There is no pause after the last one:
// three attempts would mean at most three queries and two pauses.
QCoro::Task<bool> SingboxDesktop::waitForDaemon()
{
    const auto self = shared_from_this();
    for (int attempt = 1; attempt <= timing::daemonWaitAttempts; ++attempt) {
        if (co_await daemonInfo())
            co_return true;
        if (attempt < timing::daemonWaitAttempts)
            co_await _environment.clock->sleep(timing::daemonWaitPause);
    }
    Log::w(QStringLiteral("the daemon did not answer after it was installed or started"), kLogName);
    co_return false;
}

QCoro::Task<DaemonReadiness> SingboxDesktop::requestVPNPermission()
{
    const auto self = shared_from_this();
    requireInitialized();
    // Taken before the probe: a request given up while the probe or the daemon's answer is
    // awaited must not open a prompt afterwards.
    const quint64 epoch = _permissionEpoch;
    const DaemonServiceStatus status = co_await _manager->probeService();
    Log::i(QStringLiteral("daemon service: %1").arg(statusName(status)), kLogName);
    DaemonReadiness command = DaemonReadiness::refused;
    switch (status) {
    // An unknown status is handled like a missing service, since a full install does not depend on
    // what is there.
    case DaemonServiceStatus::notInstalled:
    case DaemonServiceStatus::unknown: command = co_await elevateUnlessAbandoned(true, epoch); break;
    case DaemonServiceStatus::stopped: command = co_await elevateUnlessAbandoned(false, epoch); break;
    case DaemonServiceStatus::running: {
        const std::optional<singbox_desktop::DaemonInfo> info = co_await daemonInfo();
        // Ready without a prompt takes both an answer and an install that matches the bundled
        // program; failing either leads to a reinstall.
        if (info && !isStaleInstall(*info, _manager->bundledFingerprint()))
            co_return DaemonReadiness::ready;
        Log::i(info ? QStringLiteral("the running daemon was installed from another program file; reinstalling")
                    : QStringLiteral("the running daemon does not answer; reinstalling"),
            kLogName);
        command = co_await elevateUnlessAbandoned(true, epoch);
        break;
    }
    }
    // A refusal or an abandoned request goes back to the caller as it is. After a successful
    // command the daemon must still answer before it counts as ready.
    if (command != DaemonReadiness::ready)
        co_return command;
    co_return co_await waitForDaemon() ? DaemonReadiness::ready : DaemonReadiness::notAnswering;
}

QCoro::Task<DaemonReadiness> SingboxDesktop::elevateUnlessAbandoned(bool install, quint64 epoch)
{
    // A request that took epoch 0 finds 1 here after one abandon call and stops. No wait lies
    // between this check and the call into the manager, so nothing can slip in between.
    if (epoch != _permissionEpoch) {
        Log::i(QStringLiteral("the permission request was given up before its prompt opened"), kLogName);
        co_return DaemonReadiness::abandoned;
    }
    // Two statements: GCC 12 destroys a task chosen by a conditional inside co_await too early.
    if (install)
        co_return co_await _manager->repairInstall();
    co_return co_await _manager->repairStart();
}

void SingboxDesktop::abandonPermissionRequests()
{
    // Counted first and even before initialisation, so a request that resumes because of the call
    // below already sees the new epoch. The count covers requests without a prompt yet, the
    // manager those already running a command.
    ++_permissionEpoch;
    if (_manager)
        _manager->abandonElevated();
}

QCoro::Task<bool> SingboxDesktop::isDaemonServiceDown()
{
    if (!_manager)
        co_return false;
    const auto self = shared_from_this();
    const DaemonServiceStatus status = co_await _manager->probeService();
    // An unknown status gives false: only a service positively found stopped or not installed
    // counts as down.
    co_return status == DaemonServiceStatus::stopped || status == DaemonServiceStatus::notInstalled;
}

QCoro::Task<> SingboxDesktop::checkConfig(QString config)
{
    const auto self = shared_from_this();
    // The check runs in the worker and not over the channel, but the worker exists only after
    // initialize().
    requireInitialized();
    try {
        co_await _worker->checkConfig(std::move(config));
    } catch (const GrpcError &error) {
        throw platformErrorOf(kInvalidConfig, error);
    }
}

QCoro::Task<> SingboxDesktop::connect(SessionOptions options)
{
    const auto self = shared_from_this();
    // Fetched before the try block, so a missing initialisation surfaces as StateError and not as
    // a failed connection.
    const DaemonStubs daemon = stubs();
    auto call = unaryCall<Empty>(_environment.clock, timing::unaryDeadline, daemon.channel, startRequestOf(options),
        [stub = daemon.control](auto *context, const auto &request, auto *queue) {
            return stub->PrepareAsyncStartService(context, request, queue);
        });
    try {
        co_await std::move(call);
    } catch (const GrpcError &error) {
        throw platformErrorOf(kConnectFailed, error);
    }
}

QCoro::Task<> SingboxDesktop::disconnect()
{
    const auto self = shared_from_this();
    const DaemonStubs daemon = stubs();
    // Stopping goes through the managed stub, whereas connect() starts the session through the
    // control stub.
    auto call = unaryCall<Empty>(_environment.clock, timing::unaryDeadline, daemon.channel, Empty{},
        [stub = daemon.managed](auto *context, const auto &request, auto *queue) {
            return stub->PrepareAsyncStopService(context, request, queue);
        });
    try {
        co_await std::move(call);
    } catch (const GrpcError &error) {
        throw platformErrorOf(kDisconnectFailed, error);
    }
}

QCoro::Task<> SingboxDesktop::selectOutbound(QString /*groupTag*/, QString outboundTag)
{
    const auto self = shared_from_this();
    const DaemonStubs daemon = stubs();
    daemon_rpc::SelectOutboundRequest request;
    // The caller's group tag is ignored: the selection is always made in the "proxy" group.
    request.set_grouptag(kProxyGroup);
    request.set_outboundtag(outboundTag.toStdString());
    auto call = unaryCall<Empty>(_environment.clock, timing::unaryDeadline, daemon.channel, std::move(request),
        [stub = daemon.started](auto *context, const auto &request, auto *queue) {
            return stub->PrepareAsyncSelectOutbound(context, request, queue);
        });
    // No translation here: a GrpcError reaches the caller unchanged, as it does in the two calls
    // below.
    co_await std::move(call);
}

QCoro::Task<> SingboxDesktop::urlTest(QString tag)
{
    const auto self = shared_from_this();
    const DaemonStubs daemon = stubs();
    daemon_rpc::URLTestRequest request;
    request.set_outboundtag(tag.toStdString());
    auto call = unaryCall<Empty>(_environment.clock, timing::unaryDeadline, daemon.channel, std::move(request),
        [stub = daemon.started](auto *context, const auto &request, auto *queue) {
            return stub->PrepareAsyncURLTest(context, request, queue);
        });
    // The reply is Empty, so awaiting it tells only that the daemon accepted the request and
    // yields no measurement.
    co_await std::move(call);
}

QCoro::Task<> SingboxDesktop::closeAllConnections()
{
    const auto self = shared_from_this();
    const DaemonStubs daemon = stubs();
    auto call = unaryCall<Empty>(_environment.clock, timing::unaryDeadline, daemon.channel, Empty{},
        [stub = daemon.started](auto *context, const auto &request, auto *queue) {
            return stub->PrepareAsyncCloseAllConnections(context, request, queue);
        });
    co_await std::move(call);
}

} // namespace tessel::singbox
