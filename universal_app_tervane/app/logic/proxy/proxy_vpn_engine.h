/*
 * Declares the engine that joins a shared VPN core to a traffic service it merely observes. The
 * core is reached without a null check by the connection methods, whereas the traffic methods
 * tolerate an absent service.
 */
#pragma once

#include "app/logic/proxy/vpn_engine.h"

#include <QPointer>

namespace tervane::app {

class VpnTrafficService;

// The program's engine: a ProxyVpnCore of its own and the process's traffic accounting.
class ProxyVpnEngine final : public VpnEngine {
    Q_OBJECT
public:
    ProxyVpnEngine(std::shared_ptr<ProxyVpnCore> core, VpnTrafficService *traffic, QObject *parent = nullptr);
    ~ProxyVpnEngine() override;

    [[nodiscard]] QCoro::Task<ConnectResult> connect(QString configJson, QString outboundTag) override;
    [[nodiscard]] QCoro::Task<bool> disconnect() override;
    [[nodiscard]] QCoro::Task<bool> isConnected() override;
    [[nodiscard]] QCoro::Task<std::optional<bool>> mayRunNow() override;
    void abandonPending() override;
    [[nodiscard]] QCoro::Task<bool> selectOutbound(QString outboundTag, bool resetConnections) override;
    [[nodiscard]] QCoro::Task<> urlTest(QString groupTag) override;
    [[nodiscard]] tessel::singbox::StreamSubscription listenStatus(
        std::function<void(ConnectionStatus)> onStatus) override;
    [[nodiscard]] tessel::singbox::StreamSubscription listenOutboundLatencies(
        std::function<void(const LatencyMap &)> onLatencies) override;
    void dispose() override;
    // Returns another shared owner, so a caller that keeps it can outlive the engine with the core
    // still alive.
    [[nodiscard]] std::shared_ptr<ProxyVpnCore> core() const override { return _core; }

    [[nodiscard]] QCoro::Task<> initializeTraffic() override;
    [[nodiscard]] QCoro::Task<> startTracking(QString key) override;
    [[nodiscard]] QCoro::Task<> stopTracking() override;
    [[nodiscard]] QCoro::Task<> switchProxy(QString key) override;
    [[nodiscard]] QCoro::Task<> flush() override;
    [[nodiscard]] QCoro::Task<> disposeTraffic() override;
    [[nodiscard]] qint64 downloadedBytes(const QString &key) const override;
    [[nodiscard]] qint64 currentRate() const override;

private:
    // Must not be null: the connection methods dereference it unchecked.
    std::shared_ptr<ProxyVpnCore> _core;
    // Not owned. QPointer turns null when the service is destroyed, so traffic calls made after
    // that become no-ops or return 0 instead of reaching a dangling pointer.
    QPointer<VpnTrafficService> _traffic;
};

} // namespace tervane::app
