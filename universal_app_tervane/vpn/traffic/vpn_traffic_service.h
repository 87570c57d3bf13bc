#pragma once

#include "domain/entities/proxy_traffic_checkpoint_model.h"
#include "tessel_singbox_client/platform/async/settable.h"
#include "tessel_singbox_client/platform/event_stream.h"
#include "vpn/core/vpn_traffic_stats.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <variant>

namespace tervane::domain {
class ClearProxyTrafficCheckpointUseCase;
class FetchProxyTrafficCheckpointUseCase;
class FetchProxyTrafficUseCase;
class SaveProxyTrafficUseCase;
} // namespace tervane::domain

namespace tervane::app {

class ProxyVpnCore;

// Counts the bytes downloaded through the VPN while a local proxy is the connected one, keeps one
// running total per local proxy in the local database, and exposes the VPN's current download
// rate. Purchased proxies are not counted here. The proxy store drives it and hands in its core
// with every call.
//
// Readings credit the active key with what the core's counter grew by since the last one; a
// smaller counter means the core started counting again. An all-zero reading means "no reading"
// and is never taken for a total. Totals reach the database on a switch to a local key, on
// flush, stopTracking and dispose, never per reading; each row is saved with the checkpoint of
// the counter, so a later start (the VPN keeps running when the program ends) credits what the
// core counted meanwhile.
class VpnTrafficService : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 currentRate READ currentRate NOTIFY currentRateChanged)
    Q_PROPERTY(QVariantMap downloaded READ downloaded NOTIFY downloadedChanged)

public:
    VpnTrafficService(std::shared_ptr<domain::FetchProxyTrafficUseCase> fetchProxyTraffic,
        std::shared_ptr<domain::FetchProxyTrafficCheckpointUseCase> fetchCheckpoint,
        std::shared_ptr<domain::SaveProxyTrafficUseCase> saveProxyTraffic,
        std::shared_ptr<domain::ClearProxyTrafficCheckpointUseCase> clearCheckpoint, QObject *parent = nullptr);
    ~VpnTrafficService() override;

    // Loads the stored totals and checkpoint once, then follows the core's traffic readings.
    // A stored checkpoint of a key that is not local is removed. Database errors reach the caller.
    QCoro::Task<> initialize(std::shared_ptr<ProxyVpnCore> core);
    // Starts counting for `key` after a connection was made or found running; traffic the core
    // counted for the same local key since its checkpoint is credited. Saves nothing.
    QCoro::Task<> startTracking(QString key, std::shared_ptr<ProxyVpnCore> core);
    // Moves counting to `key` while the VPN stays up; traffic before the switch stays with the
    // previous key.
    QCoro::Task<> switchProxy(QString key, std::shared_ptr<ProxyVpnCore> core);
    // Ends counting (disconnect, VPN error); the totals stay, the rate drops to 0.
    QCoro::Task<> stopTracking(std::shared_ptr<ProxyVpnCore> core);
    // Brings the active key's total up to date and saves it; nothing without an active key.
    QCoro::Task<> flush(std::shared_ptr<ProxyVpnCore> core);
    // Flushes and stops following the core's readings.
    QCoro::Task<> dispose(std::shared_ptr<ProxyVpnCore> core);

    // The total of the key; 0 when it has none (always for a "remote:" key).
    Q_INVOKABLE [[nodiscard]] qint64 downloadedBytes(const QString &key) const { return _downloaded.value(key, 0); }
    [[nodiscard]] qint64 currentRate() const { return _currentRate; }
    [[nodiscard]] QVariantMap downloaded() const;
    [[nodiscard]] std::optional<QString> activeKey() const { return _activeKey; }

Q_SIGNALS:
    void currentRateChanged();
    void downloadedChanged();

private:
    using Loading = tessel::singbox::Settable<std::monostate>;

    QCoro::Task<> load();
    void onReading(const VpnTrafficStats &reading);
    // Credits `reading` to the key; an empty reading changes nothing.
    void applySnapshot(const QString &key, const VpnTrafficStats &reading);
    void addDelta(const QString &key, qint64 delta);
    void setCurrentRate(qint64 rate);
    // The counter to measure from when no reading is at hand: the key's checkpoint, else the
    // last counter seen in this session (0 for a session that has just begun).
    [[nodiscard]] qint64 baselineFor(const QString &key) const;
    void track(const QString &key, qint64 total);
    QCoro::Task<> untrack();
    QCoro::Task<> persistActive();
    // The core's last reading; remembers its counter when it is one.
    QCoro::Task<VpnTrafficStats> takeReading(std::shared_ptr<ProxyVpnCore> core);
    // Awaits `step` (the core's set-up or a flush), then takes a reading and shows its rate;
    // nothing when the service has gone meanwhile.
    QCoro::Task<std::optional<VpnTrafficStats>> readingAfter(QCoro::Task<> step, std::shared_ptr<ProxyVpnCore> core);

    std::shared_ptr<domain::FetchProxyTrafficUseCase> _fetchProxyTraffic;
    std::shared_ptr<domain::FetchProxyTrafficCheckpointUseCase> _fetchCheckpoint;
    std::shared_ptr<domain::SaveProxyTrafficUseCase> _saveProxyTraffic;
    std::shared_ptr<domain::ClearProxyTrafficCheckpointUseCase> _clearCheckpoint;

    QHash<QString, qint64> _downloaded;
    qint64 _currentRate = 0;
    tessel::singbox::StreamSubscription _subscription;
    std::optional<domain::ProxyTrafficCheckpointModel> _checkpoint;
    std::optional<QString> _activeKey;
    qint64 _lastTotal = 0;
    qint64 _lastSeenTotal = 0;
    // A session was counted and has ended; nothing is counted now.
    bool _sessionEnded = false;
    // The counter when that session ended.
    qint64 _endedSessionTotal = 0;
    bool _loaded = false;
    std::shared_ptr<Loading> _loading;
};

} // namespace tervane::app
