#pragma once

#include "tessel_singbox_client/platform/event_stream.h"
#include "vpn/core/connect_result.h"
#include "vpn/core/connection_status.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tervane::app {

class ProxyVpnCore;

// What the proxy store drives of the VPN engine: one core client and the traffic accounting that
// follows it. The program's engine is ProxyVpnEngine; store tests hand in a scripted one.
class VpnEngine : public QObject {
    Q_OBJECT
public:
    using LatencyMap = QMap<QString, qint32>;

    using QObject::QObject;
    ~VpnEngine() override = default;

    // --- core client (connect, disconnect and selection run one after another) ---
    [[nodiscard]] virtual QCoro::Task<ConnectResult> connect(QString configJson, QString outboundTag) = 0;
    [[nodiscard]] virtual QCoro::Task<bool> disconnect() = 0;
    [[nodiscard]] virtual QCoro::Task<bool> isConnected() = 0;
    // Whether a VPN of ours may run now: true when the service runs, starts or stops; false when
    // it is stopped, or when the daemon does not answer but its service does not run at all;
    // nothing when nobody can tell (a daemon that does not answer is not a stopped one).
    [[nodiscard]] virtual QCoro::Task<std::optional<bool>> mayRunNow() = 0;
    // The session these calls were for has ended: a password prompt still open is ended, and the
    // connects and selections asked for so far start or switch nothing more.
    virtual void abandonPending() = 0;
    [[nodiscard]] virtual QCoro::Task<bool> selectOutbound(QString outboundTag, bool resetConnections) = 0;
    [[nodiscard]] virtual QCoro::Task<> urlTest(QString groupTag) = 0;
    [[nodiscard]] virtual tessel::singbox::StreamSubscription listenStatus(
        std::function<void(ConnectionStatus)> onStatus) = 0;
    [[nodiscard]] virtual tessel::singbox::StreamSubscription listenOutboundLatencies(
        std::function<void(const LatencyMap &)> onLatencies) = 0;
    // Ends the client's subscriptions; the VPN keeps running.
    virtual void dispose() = 0;
    // The core client itself, for the developer panel; none for a scripted engine.
    [[nodiscard]] virtual std::shared_ptr<ProxyVpnCore> core() const { return nullptr; }

    // --- traffic accounting of this core ---
    [[nodiscard]] virtual QCoro::Task<> initializeTraffic() = 0;
    [[nodiscard]] virtual QCoro::Task<> startTracking(QString key) = 0;
    [[nodiscard]] virtual QCoro::Task<> stopTracking() = 0;
    [[nodiscard]] virtual QCoro::Task<> switchProxy(QString key) = 0;
    [[nodiscard]] virtual QCoro::Task<> flush() = 0;
    [[nodiscard]] virtual QCoro::Task<> disposeTraffic() = 0;
    [[nodiscard]] virtual qint64 downloadedBytes(const QString &key) const = 0;
    // Bytes per second now; 0 while nothing is tracked.
    [[nodiscard]] virtual qint64 currentRate() const = 0;

Q_SIGNALS:
    void currentRateChanged();
    void downloadedChanged();
};

} // namespace tervane::app
