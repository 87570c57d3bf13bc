#pragma once

#include "tessel_singbox_client/platform/desktop/desktop_environment.h"
#include "tessel_singbox_client/platform/singbox_platform_interface.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace singbox_desktop {
class DaemonInfo;
}

namespace tessel::singbox {

class ApplicationWorker;
class DaemonChannel;
class DaemonServiceManager;
class LoopControl;
struct DaemonStubs;
template<typename Response>
class ServerStream;

// The core client on the Linux desktop: talks to the daemon's system service over gRPC on
// loopback, has the daemon installed, started or repaired through pkexec, has configurations
// checked by a short-lived worker, and follows four server streams of the daemon in loops that
// run as long as the instance (for the program: as long as the process). Everything runs on the
// event loop; one completion thread only carries the calls' completions to it. Always owned by a
// shared_ptr.
class SingboxDesktop final : public SingboxPlatformInterface, public std::enable_shared_from_this<SingboxDesktop> {
public:
    explicit SingboxDesktop(DesktopEnvironment environment = {});
    ~SingboxDesktop() override;
    SingboxDesktop(const SingboxDesktop &) = delete;
    SingboxDesktop &operator=(const SingboxDesktop &) = delete;

    [[nodiscard]] const DesktopEnvironment &environment() const { return _environment; }
    [[nodiscard]] const EngineOptions &options() const { return _options; }
    // Present once initialised.
    [[nodiscard]] const DaemonServiceManager *serviceManager() const { return _manager.get(); }
    [[nodiscard]] const ApplicationWorker *worker() const { return _worker.get(); }

    // Keeps the options, finds the daemon program and opens the channel to the daemon's service
    // on the options' port. Nothing is sent until a call is made.
    void initialize(EngineOptions options) override;
    [[nodiscard]] bool isInitialized() const override { return _channel != nullptr; }

    // One status subscription, its first message taken within 3 seconds; stopped on any error and
    // before initialisation.
    [[nodiscard]] QCoro::Task<ServiceState> getServiceState() override;
    // Makes the daemon installed, running and current: installs, starts or reinstalls it through
    // pkexec when needed and then waits for it to answer. Says why it is not ready when the user
    // refused, nobody could be asked, or the daemon did not answer afterwards.
    [[nodiscard]] QCoro::Task<DaemonReadiness> requestVPNPermission() override;
    // Ends the pkexec runs that wait for their authentication; a request still probing the
    // service or asking the daemon opens no prompt afterwards.
    void abandonPermissionRequests() override;
    // From the service status probe; false before initialisation.
    [[nodiscard]] QCoro::Task<bool> isDaemonServiceDown() override;
    // A gRPC rejection becomes PlatformException "INVALID_CONFIG"; other errors pass unchanged.
    [[nodiscard]] QCoro::Task<> checkConfig(QString config) override;
    // A gRPC error becomes PlatformException "CONNECT_FAILED".
    [[nodiscard]] QCoro::Task<> connect(SessionOptions options) override;
    // A gRPC error becomes PlatformException "DISCONNECT_FAILED".
    [[nodiscard]] QCoro::Task<> disconnect() override;
    [[nodiscard]] QCoro::Task<> selectOutbound(QString groupTag, QString outboundTag) override;
    [[nodiscard]] QCoro::Task<> urlTest(QString tag) override;
    [[nodiscard]] QCoro::Task<> closeAllConnections() override;
    [[nodiscard]] TrafficStats getTrafficStats() const override { return _lastTraffic; }

    [[nodiscard]] EventStream<ServiceState> &serviceStateStream() override { return _serviceStates; }
    [[nodiscard]] EventStream<QString> &faultStream() override { return _faults; }
    [[nodiscard]] EventStream<TrafficStats> &trafficStatsStream() override { return _traffic; }
    [[nodiscard]] EventStream<QList<LogEntry>> &coreLogStream() override { return _coreLog; }
    [[nodiscard]] EventStream<QList<OutboundGroup>> &outboundGroupStream() override { return _groups; }

private:
    // Fails with StateError before initialisation.
    void requireInitialized() const;
    [[nodiscard]] const DaemonStubs &stubs() const;
    // The daemon's information, or nothing when it does not answer within 3 seconds.
    [[nodiscard]] QCoro::Task<std::optional<singbox_desktop::DaemonInfo>> daemonInfo();
    [[nodiscard]] QCoro::Task<bool> waitForDaemon();
    // Runs a privileged service command unless the permission requests were given up since
    // `epoch`: a prompt is never opened for a session that has ended.
    [[nodiscard]] QCoro::Task<DaemonReadiness> elevateUnlessAbandoned(bool install, quint64 epoch);

    // A stream of a stream loop on the current channel; nothing before initialisation. `prepare`
    // prepares the call on the StartedService stub.
    template<typename Response, typename Request, typename Prepare>
    [[nodiscard]] std::unique_ptr<ServerStream<Response>> openLoopStream(Request request, Prepare prepare);

    void startStatusLoop();
    void startTrafficLoop();
    void startLogLoop();
    void startGroupLoop();

    DesktopEnvironment _environment;
    EngineOptions _options;
    std::unique_ptr<DaemonChannel> _channel;
    std::unique_ptr<DaemonServiceManager> _manager;
    std::unique_ptr<ApplicationWorker> _worker;
    TrafficStats _lastTraffic;

    EventStream<ServiceState> _serviceStates{[this] { startStatusLoop(); }};
    EventStream<QString> _faults{[this] { startStatusLoop(); }};
    EventStream<TrafficStats> _traffic{[this] { startTrafficLoop(); }};
    EventStream<QList<LogEntry>> _coreLog{[this] { startLogLoop(); }};
    EventStream<QList<OutboundGroup>> _groups{[this] { startGroupLoop(); }};

    // Each loop starts at most once and then runs as long as the instance.
    bool _statusLoopStarted = false;
    bool _trafficLoopStarted = false;
    bool _logLoopStarted = false;
    bool _groupLoopStarted = false;
    // The state the status loop emitted last; kept across passes, so a reopened stream emits
    // only changes.
    std::optional<ServiceState> _lastLoopState;
    std::shared_ptr<LoopControl> _loops;
    // Counts abandonPermissionRequests calls.
    quint64 _permissionEpoch = 0;
};

} // namespace tessel::singbox
