/*
 * Adapts the sing-box package to the VpnCoreClient interface, so that the engine above it can be
 * given another client in its place. The adapter holds the platform and a facade built over it,
 * and adds no state of its own.
 */
#pragma once

#include "tessel_singbox_client/platform/singbox_client.h"
#include "vpn/core/vpn_core_client.h"

#include <memory>

namespace tervane::app {

// The core client over the platform instance it is handed: forwards to the package's facade, and
// outbound selection to the instance directly.
class SingboxCoreClient final : public VpnCoreClient {
public:
    // Ownership is shared: clients made one after another can hold the same platform, and
    // destroying one releases only its own references.
    explicit SingboxCoreClient(std::shared_ptr<tessel::singbox::SingboxPlatformInterface> platform);

    [[nodiscard]] QCoro::Task<> initialize() override;
    [[nodiscard]] QCoro::Task<tessel::singbox::ServiceState> getServiceState() override;
    [[nodiscard]] QCoro::Task<tessel::singbox::DaemonReadiness> requestVPNPermission() override;
    // Returns nothing to await, unlike the requests that give a task.
    void abandonPermissionRequests() override;
    [[nodiscard]] QCoro::Task<bool> isDaemonServiceDown() override;
    [[nodiscard]] QCoro::Task<> checkConfig(QString config) override;
    [[nodiscard]] QCoro::Task<> connect(tessel::singbox::SessionOptions options) override;
    [[nodiscard]] QCoro::Task<> disconnect() override;
    [[nodiscard]] QCoro::Task<> selectOutbound(QString outboundTag) override;
    [[nodiscard]] QCoro::Task<> urlTest(QString tag) override;
    [[nodiscard]] QCoro::Task<> closeAllConnections() override;
    [[nodiscard]] tessel::singbox::TrafficStats getTrafficStats() const override;

    // The streams are handed out by reference, so listeners subscribe to the facade's own stream
    // and not to a copy.
    [[nodiscard]] tessel::singbox::EventStream<tessel::singbox::ServiceState> &serviceStateStream() override;
    [[nodiscard]] tessel::singbox::EventStream<QString> &faultStream() override;
    [[nodiscard]] tessel::singbox::EventStream<tessel::singbox::TrafficStats> &trafficStatsStream() override;
    [[nodiscard]] tessel::singbox::EventStream<QList<tessel::singbox::LogEntry>> &coreLogStream() override;
    [[nodiscard]] tessel::singbox::EventStream<QList<tessel::singbox::OutboundGroup>> &outboundGroupStream() override;

private:
    // Must stay declared before _client: members are initialised in this order, and the
    // constructor copies the pointer here before moving it into the facade.
    std::shared_ptr<tessel::singbox::SingboxPlatformInterface> _platform;
    tessel::singbox::SingboxClient _client;
};

} // namespace tervane::app
