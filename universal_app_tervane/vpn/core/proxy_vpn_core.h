#pragma once

#include "shared/l10n/localization.h"
#include "tessel_singbox_client/platform/async/exclusive_turn.h"
#include "tessel_singbox_client/platform/event_stream.h"
#include "vpn/core/connect_result.h"
#include "vpn/core/connection_status.h"
#include "vpn/core/vpn_core_client.h"
#include "vpn/core/vpn_traffic_stats.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace tervane::shared {
class Clock;
// The monotonic clock's moments (shared/async/clock.h).
using MonotonicTime = std::chrono::steady_clock::time_point;
}

namespace tervane::app {

class OutboundSelectionWatch;

// What a ProxyVpnCore takes from its surroundings; tests replace the client and the clock.
struct ProxyVpnCoreEnvironment {
    // The core client; the program's is a SingboxCoreClient over the platform instance its
    // composition root owns. Required.
    std::shared_ptr<VpnCoreClient> client;
    // Null: the real clock.
    std::shared_ptr<shared::Clock> clock;
    // Whether the running platform supports the core; on the Linux desktop it always does.
    bool platformSupported = true;
    // Receives the "singbox-go [...]" lines of the core; null: the in-app log, at debug level.
    std::function<void(const QString &)> output;
    // The localisation in force, for the failure texts; null: English.
    std::function<shared::AppLocalizations()> localizations;
};

// The application's one entry into the VPN engine. It wraps the core client and adds what the
// daemon needs around it: one exclusive queue for connect, disconnect and outbound selection, the
// waits for the daemon's service to reach a state, the retries and confirmation of a selection,
// and the translation of the daemon's streams into the application's types.
//
// Several instances may exist one after another; their core clients share the program's one platform instance, so a
// VPN that runs survives an instance and is seen as running by the next. Always owned by a
// shared_ptr (make one with create()): an operation keeps its instance alive until it ends.
class ProxyVpnCore : public std::enable_shared_from_this<ProxyVpnCore> {
public:
    using Milliseconds = std::chrono::milliseconds;
    using LatencyMap = QMap<QString, qint32>;

    using Environment = ProxyVpnCoreEnvironment;

    [[nodiscard]] static std::shared_ptr<ProxyVpnCore> create(Environment environment = {});
    ~ProxyVpnCore();
    ProxyVpnCore(const ProxyVpnCore &) = delete;
    ProxyVpnCore &operator=(const ProxyVpnCore &) = delete;

    // Idempotent: after a success it completes at once; while one runs every caller awaits the
    // same one. A failure is forgotten, so the next call tries again, and reaches every waiter.
    [[nodiscard]] QCoro::Task<> initialize();

    // Exclusive. Never throws: every error becomes a ConnectFailure. `configJson` is the complete
    // core configuration; `outboundTag` the outbound to select in the group "proxy" (empty:
    // none). Success always means the running session is the one just configured.
    [[nodiscard]] QCoro::Task<ConnectResult> connect(QString configJson, QString outboundTag);
    // Exclusive. True when the service was seen stopped afterwards. Never throws.
    [[nodiscard]] QCoro::Task<bool> disconnect();
    // Exclusive. True when the selection call went through. Never throws.
    [[nodiscard]] QCoro::Task<bool> selectOutbound(QString outboundTag, bool resetConnections);
    // Gives up what is in flight for a session that has ended: a permission request waiting for
    // the person is ended (what it would have run never runs), and every connect or selection
    // asked for before this call makes no further start or selection request; a connect whose
    // start already went out stops the service again. Both answer a failure. Calls made after this
    // one run as ever.
    void abandonPending();
    // Never throws.
    [[nodiscard]] QCoro::Task<bool> closeAllConnections();
    // Results arrive later through the outbound-group updates. Errors reach the caller.
    [[nodiscard]] QCoro::Task<> urlTest(QString tag);
    // Whether the service reports started within 1.5 seconds. Errors of the initialisation reach
    // the caller; later errors count as not started.
    [[nodiscard]] QCoro::Task<bool> isConnected();
    // One state query of at most 3 seconds: the service's state, or nothing when the daemon does
    // not say. Errors of the initialisation reach the caller.
    [[nodiscard]] QCoro::Task<std::optional<tessel::singbox::ServiceState>> serviceStateNow();
    // Whether a VPN of ours may run now: false when the service is stopped, or when its state
    // cannot be read but the system says the daemon's service does not run at all; true when it
    // runs, starts or stops; nothing when nobody can tell. Errors of the initialisation reach the
    // caller.
    [[nodiscard]] QCoro::Task<std::optional<bool>> mayRunNow();
    // The core client's last reading (all zero while none is current).
    [[nodiscard]] QCoro::Task<VpnTrafficStats> getTrafficStats();
    // Always empty on the desktop: the core's log lines go to the output instead (the in-app log).
    [[nodiscard]] QCoro::Task<QString> getNativeLog();
    // Nothing to clear on the desktop; completes at once.
    [[nodiscard]] QCoro::Task<> clearNativeLog();

    // Status events: explicit ones of connect and disconnect, the mapped service states and
    // faults. No replay for late listeners; nothing after dispose().
    [[nodiscard]] tessel::singbox::EventStream<ConnectionStatus> &statusStream() { return _status; }
    // One reading per traffic reading of the core client. Listen after initialize().
    [[nodiscard]] tessel::singbox::StreamSubscription listenTrafficStats(
        std::function<void(const VpnTrafficStats &)> onReading);
    // Outbound tag -> last URL-test delay (ms), one map per outbound-group update. Listen after
    // initialize().
    [[nodiscard]] tessel::singbox::StreamSubscription listenOutboundLatencies(
        std::function<void(const LatencyMap &)> onLatencies);

    // The tag the group "proxy" last reported as selected; empty after an internal disconnect.
    [[nodiscard]] const QString &lastReportedOutbound() const { return _lastReportedOutbound; }
    [[nodiscard]] bool isInitialized() const { return _initialized; }

    // Ends the four subscriptions and the status stream. The VPN keeps running, and so do the
    // core client's loops.
    void dispose();

    // One latency map of one group update: items with a test time or a delay above 0.
    [[nodiscard]] static LatencyMap latenciesOf(const QList<tessel::singbox::OutboundGroup> &groups);

private:
    struct PrivateToken { };

public:
    ProxyVpnCore(PrivateToken, Environment environment);

private:
    using Chain = tessel::singbox::Settable<std::monostate>;
    using ExclusiveTurn = tessel::singbox::ExclusiveTurn;

    QCoro::Task<> runInitialization();
    void listenCoreLogs();
    void onOutboundGroups(const QList<tessel::singbox::OutboundGroup> &groups);
    void emitStatus(ConnectionStatus status);
    void output(const QString &line) const;

    // `epoch`: the abandonment count when the operation was asked for.
    QCoro::Task<ConnectResult> _connect(QString configJson, QString outboundTag, quint64 epoch);
    QCoro::Task<ConnectResult> _abandonConnect(bool startRequested);
    QCoro::Task<bool> _disconnect();
    QCoro::Task<bool> _selectOutbound(QString outboundTag, bool resetConnections, quint64 epoch);
    [[nodiscard]] bool isAbandoned(quint64 epoch) const { return epoch != _abandonEpoch; }
    QCoro::Task<> _disconnectInternal();
    QCoro::Task<bool> _waitUntilServiceStarted(Milliseconds timeout, bool allowTransientStopped);
    QCoro::Task<bool> _waitUntilServiceStopped();
    QCoro::Task<bool> _isServiceStartedNow();
    QCoro::Task<bool> _waitForOutboundSelection(std::shared_ptr<OutboundSelectionWatch> watch);
    // The service state, or nothing when the deadline comes first; an error of the query is thrown.
    QCoro::Task<std::optional<tessel::singbox::ServiceState>> stateBefore(shared::MonotonicTime deadline);
    QCoro::Task<> sleep(Milliseconds duration);
    [[nodiscard]] shared::AppLocalizations localizations() const
    {
        return _localizations ? _localizations() : shared::AppLocalizations();
    }

    std::shared_ptr<VpnCoreClient> _client;
    std::shared_ptr<shared::Clock> _clock;
    bool _platformSupported;
    std::function<void(const QString &)> _output;
    std::function<shared::AppLocalizations()> _localizations;

    tessel::singbox::EventStream<ConnectionStatus> _status;
    bool _statusOpen = true;
    tessel::singbox::StreamSubscription _logSubscription;
    tessel::singbox::StreamSubscription _faultSubscription;
    tessel::singbox::StreamSubscription _groupSubscription;
    tessel::singbox::StreamSubscription _stateSubscription;
    QString _lastReportedOutbound;
    bool _initialized = false;
    std::shared_ptr<Chain> _pendingInitialization;
    std::shared_ptr<Chain> _exclusiveChain;
    quint64 _abandonEpoch = 0;
};

// Time limits and pauses of the engine.
namespace vpn_timing {
using namespace std::chrono_literals;
inline constexpr auto startWait = 10s;
inline constexpr auto startWaitAfterStartError = 20s;
inline constexpr auto stopWait = 15s;
inline constexpr auto pollInterval = 100ms;
inline constexpr auto pauseAfterStop = 600ms;
inline constexpr auto pauseAfterStart = 300ms;
inline constexpr auto internalDisconnectStartWait = 2s;
inline constexpr auto selectionAttempts = 3;
inline constexpr auto selectionRetryUnit = 200ms;
inline constexpr auto selectionErrorRetryUnit = 300ms;
inline constexpr auto pauseAfterSelect = 120ms;
inline constexpr auto pauseWhenUnconfirmed = 300ms;
inline constexpr auto confirmationDeadline = 3s;
inline constexpr auto confirmationFirstWait = 1s;
inline constexpr auto confirmationNextWait = 400ms;
inline constexpr auto confirmationPause = 80ms;
inline constexpr auto shortStartWait = 3s;
inline constexpr auto connectedCheckLimit = 1500ms;
inline constexpr auto connectedCheckInterval = 150ms;
// No state query of a wait outlasts this, nor the wait's own deadline.
inline constexpr auto stateQueryLimit = 3s;
} // namespace vpn_timing

} // namespace tervane::app
