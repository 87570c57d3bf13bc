/*
 * Drives the sing-box client through the life of a VPN session: connecting, choosing an outbound,
 * watching the service and disconnecting. connect, disconnect and selectOutbound queue on one
 * chain and run one at a time; their underscored counterparts do the work and expect the turn to
 * be held already. Client streams are turned into status events and log lines. Because a call that
 * returned does not prove a state, the code polls the service until a deadline. An epoch counter,
 * raised by abandonPending, lets queued and running work notice that its session has ended.
 */
#include "vpn/core/proxy_vpn_core.h"

#include "shared/async/clock.h"
#include "shared/logging/log.h"
#include "tessel_singbox_client/platform/singbox_errors.h"
#include "vpn/core/connect_failure_texts.h"
#include "vpn/core/daemon_setup_texts.h"
#include "vpn/core/outbound_selection_watch.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tervane::app {

using namespace tessel::singbox;
using namespace vpn_timing;
using shared::Log;
namespace codes = connect_failure_codes;

namespace {

// Starts a task that nobody awaits and records how it ends into `outcome`.
template<typename T>
void settleInto(QCoro::Task<T> task, std::shared_ptr<Settable<std::optional<T>>> outcome)
{
    // The lambda captures nothing on purpose. Its parameters are moved into the coroutine's frame
    // and live as long as it does, whereas captures would be gone with the temporary lambda at the
    // first suspension.
    [](QCoro::Task<T> inner, std::shared_ptr<Settable<std::optional<T>>> out) -> QCoro::Task<> {
        try {
            out->set(co_await std::move(inner));
        } catch (...) {
            out->fail(std::current_exception());
        }
    }(std::move(task), std::move(outcome));
}

const QString coreLog = QStringLiteral("ProxyVpnCore");

// The pauses after each of the three close calls.
constexpr std::array<std::chrono::milliseconds, 3> closePauses = {80ms, 120ms, 160ms};

// The core's lines name the hosts the person visits: they stay in the in-app log, at a level the
// console leaves out outside the developer flavour.
void writeToAppLog(const QString &line)
{
    Log::_log(line, shared::LogLevel::debug, QStringLiteral("core"));
}

} // namespace

std::shared_ptr<ProxyVpnCore> ProxyVpnCore::create(Environment environment)
{
    // The operations call shared_from_this(), which needs an owning shared_ptr, so instances are
    // made here. make_shared needs a public constructor, and the token argument keeps that
    // constructor from being used elsewhere.
    return std::make_shared<ProxyVpnCore>(PrivateToken{}, std::move(environment));
}

// A missing client is refused with an exception. A missing output function is replaced by
// writeToAppLog, so _output can be called without a check.
ProxyVpnCore::ProxyVpnCore(PrivateToken, Environment environment)
    : _client(environment.client ? std::move(environment.client)
                                 : throw std::invalid_argument("ProxyVpnCore: no core client"))
    , _clock(shared::clockOrSystem(std::move(environment.clock)))
    , _platformSupported(environment.platformSupported)
    , _output(environment.output ? std::move(environment.output) : std::function<void(const QString &)>(writeToAppLog))
    , _localizations(std::move(environment.localizations))
    , _exclusiveChain(ExclusiveTurn::openChain())
{
}

ProxyVpnCore::~ProxyVpnCore() = default;

// Ends the subscriptions held as members and closes the status channel, so an operation still
// under way can finish without its later statuses being sent. Subscriptions handed out by
// listenTrafficStats() and listenOutboundLatencies() belong to their callers and are not cancelled
// here.
void ProxyVpnCore::dispose()
{
    _logSubscription.cancel();
    _faultSubscription.cancel();
    _groupSubscription.cancel();
    _stateSubscription.cancel();
    _statusOpen = false;
}

void ProxyVpnCore::emitStatus(ConnectionStatus status)
{
    if (_statusOpen)
        _status.add(status);
}

void ProxyVpnCore::output(const QString &line) const
{
    _output(line);
}

QCoro::Task<> ProxyVpnCore::sleep(Milliseconds duration)
{
    // The copy in the coroutine's frame keeps the clock alive for the whole sleep, even if this
    // object goes away meanwhile.
    const auto clock = _clock;
    co_await clock->sleep(duration);
}

// ---- initialisation -------------------------------------------------------------------------

QCoro::Task<> ProxyVpnCore::initialize()
{
    const auto self = shared_from_this();
    if (_initialized)
        co_return;
    // The first caller does the work; callers that arrive while it runs wait on the same chain and
    // get the same result or the same exception. A failure leaves _initialized false, so the next
    // call after it tries again.
    if (!_pendingInitialization) {
        _pendingInitialization = Chain::create();
        const auto pending = _pendingInitialization;
        std::exception_ptr failure;
        try {
            co_await runInitialization();
            _initialized = true;
        } catch (...) {
            failure = std::current_exception();
        }
        // The member is cleared before the waiters are told. One that wakes and calls initialize()
        // again after a failure then starts a new attempt instead of joining the finished one.
        _pendingInitialization.reset();
        if (failure)
            pending->fail(failure);
        else
            pending->set({});
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }
    const auto pending = _pendingInitialization;
    co_await pending->wait();
}

QCoro::Task<> ProxyVpnCore::runInitialization()
{
    // On an unsupported platform the client is never started, yet initialize() succeeds. That is
    // why its callers test _platformSupported right after it.
    if (!_platformSupported)
        co_return;
    co_await _client->initialize();
    listenCoreLogs();
}

void ProxyVpnCore::listenCoreLogs()
{
    // The handlers hold no ownership: the subscriptions are members and end with the instance.
    if (!_logSubscription.isActive()) {
        _logSubscription = _client->coreLogStream().listen([this](const QList<LogEntry> &entries) {
            for (const auto &entry : entries)
                output(QStringLiteral("singbox-go [%1] %2").arg(logLevelName(entry.level), entry.message));
        });
    }
    if (!_faultSubscription.isActive()) {
        _faultSubscription = _client->faultStream().listen([this](const QString &fault) {
            output(QStringLiteral("singbox-go [fault] ") + fault);
            // A fault reaches the listeners as an error status even when no operation is running
            // to report it.
            emitStatus(ConnectionStatus::error);
        });
    }
    if (!_groupSubscription.isActive()) {
        _groupSubscription = _client->outboundGroupStream().listen(
            [this](const QList<OutboundGroup> &groups) { onOutboundGroups(groups); });
    }
    if (!_stateSubscription.isActive()) {
        _stateSubscription = _client->serviceStateStream().listen([this](const ServiceState &state) {
            switch (state) {
            case ServiceState::stopped:
                emitStatus(ConnectionStatus::disconnected);
                break;
            case ServiceState::starting:
                emitStatus(ConnectionStatus::connecting);
                break;
            case ServiceState::started:
                emitStatus(ConnectionStatus::connected);
                break;
            case ServiceState::stopping:
                emitStatus(ConnectionStatus::disconnecting);
                break;
            }
        });
    }
}

void ProxyVpnCore::onOutboundGroups(const QList<OutboundGroup> &groups)
{
    for (const auto &group : groups) {
        if (group.tag != QLatin1String("proxy"))
            continue;
        const QString selected = group.selected.trimmed();
        // Only changes are written: the updates A, A, B give two lines. An empty selection is
        // passed over and does not reset the remembered one.
        if (!selected.isEmpty() && selected != _lastReportedOutbound) {
            _lastReportedOutbound = selected;
            output(QStringLiteral("singbox-go [outbound] ") + selected);
        }
        return;
    }
}

// ---- waits ----------------------------------------------------------------------------------

QCoro::Task<std::optional<ServiceState>> ProxyVpnCore::stateBefore(shared::MonotonicTime deadline)
{
    const auto clock = _clock;
    // The query and the timer race for one shared outcome, so a daemon that does not answer cannot
    // hold the caller past the deadline. The query is not cancelled when the timer wins; its task
    // keeps its own share of the outcome to settle later. Timeout and failure both come back as
    // nullopt, which callers must read as unknown and not as stopped.
    auto outcome = Settable<std::optional<ServiceState>>::create();
    settleInto(_client->getServiceState(), outcome);
    const auto timer = clock->startTimer(clock->remainingUntil(deadline), [outcome] { outcome->set(std::nullopt); });
    try {
        co_return co_await outcome->wait();
    } catch (...) {
        // A failed query leaves the state unknown, which is not "stopped".
        Log::w(QStringLiteral("the VPN service state is unknown: %1").arg(describeError(std::current_exception())),
            coreLog);
    }
    co_return std::nullopt;
}

// Every wait below runs on monotonic time and never sleeps past its own deadline, so a clock set
// forward or back, or a daemon slow to answer, neither stretches nor cuts it.
QCoro::Task<bool> ProxyVpnCore::_waitUntilServiceStarted(Milliseconds timeout, bool allowTransientStopped)
{
    const auto clock = _clock;
    const shared::MonotonicTime deadline = clock->monotonicNow() + timeout;
    while (!clock->hasPassed(deadline)) {
        // A single query gets stateQueryLimit or the time left, whichever is shorter, so one lost
        // answer does not use up a long wait.
        const auto state = co_await stateBefore(std::min(clock->monotonicNow() + stateQueryLimit, deadline));
        if (state == ServiceState::started)
            co_return true;
        // Stopped ends the wait early unless the caller allows it. _connect allows it after its
        // start request, since the service may still read stopped before it begins to start.
        // Unknown, starting and stopping just lead to another poll.
        if (state == ServiceState::stopped && !allowTransientStopped)
            co_return false;
        co_await clock->sleepUntil(std::min(clock->monotonicNow() + pollInterval, deadline));
    }
    // One more query after the deadline catches a service that came up during the last sleep. It
    // can add up to stateQueryLimit to the timeout.
    co_return co_await _isServiceStartedNow();
}

QCoro::Task<bool> ProxyVpnCore::_isServiceStartedNow()
{
    try {
        const auto clock = _clock;
        co_return co_await stateBefore(clock->monotonicNow() + stateQueryLimit) == ServiceState::started;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<bool> ProxyVpnCore::_waitUntilServiceStopped()
{
    const auto clock = _clock;
    const shared::MonotonicTime deadline = clock->monotonicNow() + stopWait;
    while (!clock->hasPassed(deadline)) {
        // An unknown state does not compare equal to stopped, so a silent daemon makes this wait
        // fail instead of passing for a service that has ended.
        if (co_await stateBefore(std::min(clock->monotonicNow() + stateQueryLimit, deadline)) == ServiceState::stopped)
            co_return true;
        co_await clock->sleepUntil(std::min(clock->monotonicNow() + pollInterval, deadline));
    }
    co_return false;
}

QCoro::Task<> ProxyVpnCore::_disconnectInternal()
{
    // Forgotten here so that the next session reports its outbound again, even if it is the same
    // one.
    _lastReportedOutbound.clear();
    // Connections are closed only on a service seen running, but the disconnect below is sent in
    // either case, because a session may be hidden behind an unknown state. Errors of both calls
    // go on to the caller.
    const bool started = co_await _waitUntilServiceStarted(internalDisconnectStartWait, false);
    if (started)
        co_await _client->closeAllConnections();
    co_await _client->disconnect();
}

// ---- exclusive operations -------------------------------------------------------------------

void ProxyVpnCore::abandonPending()
{
    // Takes no turn on the chain: it has to act while a connect holds the turn, for instance while
    // that connect waits at the permission prompt. Work that carries an older epoch gives up at
    // its next check.
    ++_abandonEpoch;
    if (_platformSupported)
        _client->abandonPermissionRequests();
}

QCoro::Task<ConnectResult> ProxyVpnCore::connect(QString configJson, QString outboundTag)
{
    const auto self = shared_from_this();
    // Taken when asked: a connect still queued behind another operation is given up with it.
    const quint64 epoch = _abandonEpoch;
    // The turn is taken before waiting, so operations run in the order in which they were asked
    // for. self is declared first and therefore destroyed last, which keeps the chain member alive
    // until the turn has ended.
    ExclusiveTurn turn(_exclusiveChain);
    co_await turn.previous();
    co_return co_await _connect(std::move(configJson), std::move(outboundTag), epoch);
}

QCoro::Task<bool> ProxyVpnCore::disconnect()
{
    const auto self = shared_from_this();
    // No epoch is taken here: abandonPending() gives up connects and selections, while a queued
    // disconnect still runs.
    ExclusiveTurn turn(_exclusiveChain);
    co_await turn.previous();
    co_return co_await _disconnect();
}

QCoro::Task<bool> ProxyVpnCore::selectOutbound(QString outboundTag, bool resetConnections)
{
    const auto self = shared_from_this();
    const quint64 epoch = _abandonEpoch;
    ExclusiveTurn turn(_exclusiveChain);
    co_await turn.previous();
    co_return co_await _selectOutbound(std::move(outboundTag), resetConnections, epoch);
}

QCoro::Task<ConnectResult> ProxyVpnCore::_abandonConnect(bool startRequested)
{
    Log::i(QStringLiteral("a connect was given up: the session it was for has ended"), coreLog);
    // Our own start may have gone out already: nothing of an ended session keeps running.
    if (startRequested) {
        try {
            co_await _disconnectInternal();
            co_await _waitUntilServiceStopped();
        } catch (...) {
            Log::w(QStringLiteral("a given-up connect could not stop the service: %1")
                       .arg(describeError(std::current_exception())),
                coreLog);
        }
    }
    emitStatus(ConnectionStatus::disconnected);
    co_return ConnectFailure{codes::abandoned, daemonNotReadyText(DaemonReadiness::abandoned, localizations())};
}

QCoro::Task<ConnectResult> ProxyVpnCore::_connect(QString configJson, QString outboundTag, quint64 epoch)
{
    if (isAbandoned(epoch))
        co_return co_await _abandonConnect(false);
    // An exception is stored and dealt with after the try block, because C++ does not allow
    // co_await inside a catch clause and the recovery has to wait for the service.
    std::exception_ptr failure;
    // Set once our own start request has gone out: only from then on can a started service be
    // the session just configured.
    bool startRequested = false;
    try {
        co_await initialize();
        if (!_platformSupported) {
            emitStatus(ConnectionStatus::error);
            co_return ConnectFailure{
                codes::unsupportedPlatform, QStringLiteral("Sing-box VPN is not supported on this platform.")};
        }
        // The session may have ended while the client started.
        if (isAbandoned(epoch))
            co_return co_await _abandonConnect(false);
        emitStatus(ConnectionStatus::connecting);

        const DaemonReadiness readiness = co_await _client->requestVPNPermission();
        // Approved or not, a prompt answered after its session ended starts nothing.
        if (readiness == DaemonReadiness::abandoned || isAbandoned(epoch))
            co_return co_await _abandonConnect(false);
        if (readiness != DaemonReadiness::ready) {
            emitStatus(ConnectionStatus::disconnected);
            co_return ConnectFailure{codes::permissionDenied, daemonNotReadyText(readiness, localizations())};
        }

        // An unknown state (the query failed or ran out of time) may hide a running session:
        // only a service known to be stopped skips the stop.
        const std::optional<ServiceState> before = co_await stateBefore(_clock->monotonicNow() + stateQueryLimit);
        if (before != ServiceState::stopped) {
            std::exception_ptr stopError;
            try {
                co_await _disconnectInternal();
            } catch (...) {
                stopError = std::current_exception();
            }
            // Starting over a session that still runs would leave the old session in place and
            // report it as the new one.
            const bool stopped = !stopError && co_await _waitUntilServiceStopped();
            if (!stopped) {
                Log::w(QStringLiteral("the previous VPN session did not stop: %1")
                           .arg(stopError ? describeError(stopError) : QStringLiteral("its state stayed unknown or running")),
                    coreLog);
                emitStatus(ConnectionStatus::error);
                co_return ConnectFailure{codes::connectFailed, previousSessionNotStoppedText(localizations())};
            }
            co_await sleep(pauseAfterStop);
        }

        if (isAbandoned(epoch))
            co_return co_await _abandonConnect(false);
        // A rejected configuration throws out of the try block while startRequested is still
        // false. The connect then fails without asking whether a service is running.
        co_await _client->checkConfig(configJson);
        if (isAbandoned(epoch))
            co_return co_await _abandonConnect(false);

        SessionOptions options;
        options.configContent = configJson;
        // An error from the start call is kept, not thrown, because the service may come up all
        // the same. The wait below decides: a started service counts as success, and the kept
        // error is used only when it does not start.
        std::exception_ptr startError;
        // Set before the call and not after it, since a call that throws may already have reached
        // the service.
        startRequested = true;
        try {
            co_await _client->connect(options);
        } catch (...) {
            startError = std::current_exception();
        }
        if (startError)
            output(QStringLiteral("singbox-go [connect] plugin reported failure: ") + describeError(startError));

        const bool started = co_await _waitUntilServiceStarted(
            startError ? Milliseconds(startWaitAfterStartError) : Milliseconds(startWait), true);
        if (isAbandoned(epoch))
            co_return co_await _abandonConnect(true);
        if (started) {
            co_await sleep(pauseAfterStart);
            // The inner _selectOutbound is used because this connect holds the turn. The public
            // selectOutbound would queue behind it, and the two would wait for each other. The
            // result is not looked at: a failed selection does not fail the connect.
            if (!outboundTag.isEmpty())
                co_await _selectOutbound(outboundTag, false, epoch);
            if (isAbandoned(epoch))
                co_return co_await _abandonConnect(true);
            emitStatus(ConnectionStatus::connected);
            co_return ConnectSuccess{};
        }

        // Clears away a start that may still be half under way. If this throws, control passes to
        // the catch below, which looks at the service once more before reporting failure.
        co_await _disconnectInternal();
        emitStatus(ConnectionStatus::disconnected);
        if (!startError) {
            Log::w(QStringLiteral("VPN service did not reach started state."), coreLog);
            co_return ConnectFailure{codes::serviceNotReady, serviceNotStartedText(localizations())};
        }
        co_return ConnectFailure{codes::connectFailed, connectErrorText(startError, localizations())};
    } catch (...) {
        failure = std::current_exception();
    }

    // The abandon check comes before the look at the service, so a session that has ended is
    // stopped instead of being reported as connected.
    if (isAbandoned(epoch))
        co_return co_await _abandonConnect(startRequested);
    // An error on the way: a service that runs our session now counts as connected all the same.
    bool startedNow = false;
    if (startRequested)
        startedNow = co_await _isServiceStartedNow();
    if (startedNow) {
        if (!outboundTag.isEmpty())
            co_await _selectOutbound(outboundTag, false, epoch);
        emitStatus(ConnectionStatus::connected);
        co_return ConnectSuccess{};
    }
    emitStatus(ConnectionStatus::error);
    co_return ConnectFailure{codes::connectFailed, connectErrorText(failure, localizations())};
}

QCoro::Task<bool> ProxyVpnCore::_disconnect()
{
    try {
        co_await initialize();
        if (!_platformSupported)
            co_return true;
        emitStatus(ConnectionStatus::disconnecting);
        co_await _disconnectInternal();
        const bool stopped = co_await _waitUntilServiceStopped();
        // Success needs a service actually seen as stopped. An unknown state up to the end of the
        // wait is reported as an error.
        emitStatus(stopped ? ConnectionStatus::disconnected : ConnectionStatus::error);
        co_return stopped;
    } catch (...) {
    }
    emitStatus(ConnectionStatus::error);
    co_return false;
}

QCoro::Task<bool> ProxyVpnCore::_selectOutbound(QString outboundTag, bool resetConnections, quint64 epoch)
{
    try {
        co_await initialize();
        if (!_platformSupported)
            co_return false;
        // An attempt ends in one of three ways: the service is not running, the call throws, or
        // the call goes through. The first two pause and try again, with pauses that grow by one
        // unit per attempt, so the second is twice as long as the first.
        for (int attempt = 1; attempt <= selectionAttempts; ++attempt) {
            // No switch for a session that has ended.
            if (isAbandoned(epoch))
                co_return false;
            const bool started = co_await _waitUntilServiceStarted(startWait, false);
            if (!started) {
                co_await sleep(attempt * Milliseconds(selectionRetryUnit));
                continue;
            }
            bool failed = false;
            try {
                if (isAbandoned(epoch))
                    co_return false;
                // Listening before the call: the daemon may report the change at once.
                auto watch = std::make_shared<OutboundSelectionWatch>(_client->outboundGroupStream(), outboundTag);
                co_await _client->selectOutbound(outboundTag);
                co_await sleep(pauseAfterSelect);
                const bool confirmed = co_await _waitForOutboundSelection(watch);
                // A missing confirmation only adds a pause. The method still returns true, so its
                // result says that the select call went through and not that the daemon showed the
                // new outbound.
                if (!confirmed)
                    co_await sleep(pauseWhenUnconfirmed);
                if (resetConnections)
                    co_await closeAllConnections();
                co_return true;
            } catch (...) {
                // Only noted here, because the pause before the next attempt needs co_await, which
                // a catch clause may not contain.
                failed = true;
            }
            if (failed) {
                if (attempt == selectionAttempts)
                    co_return false;
                co_await sleep(attempt * Milliseconds(selectionErrorRetryUnit));
            }
        }
    } catch (...) {
    }
    co_return false;
}

QCoro::Task<bool> ProxyVpnCore::_waitForOutboundSelection(std::shared_ptr<OutboundSelectionWatch> watch)
{
    // One deadline covers the whole confirmation, and each wait inside is cut to the time left.
    // The watch goes on listening between the waits, so an update that comes during a pause is
    // found by the next matched().
    const auto clock = _clock;
    const shared::MonotonicTime deadline = clock->monotonicNow() + confirmationDeadline;
    if (watch->matched())
        co_return true;
    co_await watch->nextUpdate(clock, std::min(Milliseconds(confirmationFirstWait), clock->remainingUntil(deadline)));
    while (true) {
        // Asked before the deadline is checked, so a match that arrived in the last pause still
        // counts.
        if (watch->matched())
            co_return true;
        if (clock->hasPassed(deadline))
            co_return false;
        co_await watch->nextUpdate(clock, std::min(Milliseconds(confirmationNextWait), clock->remainingUntil(deadline)));
        if (watch->matched())
            co_return true;
        co_await clock->sleepUntil(std::min(clock->monotonicNow() + confirmationPause, deadline));
    }
}

// ---- other operations -----------------------------------------------------------------------

QCoro::Task<bool> ProxyVpnCore::closeAllConnections()
{
    const auto self = shared_from_this();
    try {
        co_await initialize();
        if (!_platformSupported)
            co_return false;
        const bool started = co_await _waitUntilServiceStarted(shortStartWait, false);
        if (!started)
            co_return false;
        // Three rounds of close and pause, 80 + 120 + 160 = 360 ms of pauses in all, so
        // connections opened after one call can be caught by the next. No turn is taken, which
        // lets _selectOutbound call this while it holds its own.
        for (const Milliseconds pause : closePauses) {
            co_await _client->closeAllConnections();
            co_await sleep(pause);
        }
        co_return true;
    } catch (...) {
    }
    co_return false;
}

QCoro::Task<> ProxyVpnCore::urlTest(QString tag)
{
    const auto self = shared_from_this();
    co_await initialize();
    if (!_platformSupported)
        co_return;
    // A service that is not running makes the test a silent no-op. Errors of initialize() and of
    // the client's call do reach the caller, unlike in closeAllConnections().
    const bool started = co_await _waitUntilServiceStarted(shortStartWait, false);
    if (started)
        co_await _client->urlTest(tag);
}

QCoro::Task<bool> ProxyVpnCore::isConnected()
{
    const auto self = shared_from_this();
    co_await initialize();
    if (!_platformSupported)
        co_return false;
    const auto clock = _clock;
    const shared::MonotonicTime deadline = clock->monotonicNow() + connectedCheckLimit;
    // A query may use all the time that is left, so an unresponsive daemon leads to false at the
    // limit. A service that reads stopped is asked again until then, which gives one that is just
    // starting the chance to count.
    while (!clock->hasPassed(deadline)) {
        // A daemon that does not answer must not hold the check past its limit; its errors count
        // as a service that is not started.
        std::optional<ServiceState> state;
        try {
            state = co_await stateBefore(deadline);
        } catch (...) {
        }
        if (state == ServiceState::started)
            co_return true;
        co_await clock->sleepUntil(std::min(clock->monotonicNow() + connectedCheckInterval, deadline));
    }
    co_return false;
}

QCoro::Task<std::optional<ServiceState>> ProxyVpnCore::serviceStateNow()
{
    const auto self = shared_from_this();
    co_await initialize();
    // Nothing can run on an unsupported platform, so the answer is a definite stopped and
    // mayRunNow() returns false. nullopt is kept for a service whose state could not be learned.
    if (!_platformSupported)
        co_return ServiceState::stopped;
    co_return co_await stateBefore(_clock->monotonicNow() + stateQueryLimit);
}

QCoro::Task<std::optional<bool>> ProxyVpnCore::mayRunNow()
{
    const auto self = shared_from_this();
    const std::optional<ServiceState> state = co_await serviceStateNow();
    // Starting and stopping also count as possibly running; only a known stopped gives false.
    if (state)
        co_return *state != ServiceState::stopped;
    // A daemon that does not answer may still run a session; only a service that is not running
    // at all certainly runs none.
    if (co_await _client->isDaemonServiceDown())
        co_return false;
    co_return std::nullopt;
}

QCoro::Task<VpnTrafficStats> ProxyVpnCore::getTrafficStats()
{
    const auto self = shared_from_this();
    co_await initialize();
    if (!_platformSupported)
        co_return VpnTrafficStats{};
    const TrafficStats stats = _client->getTrafficStats();
    co_return VpnTrafficStats{.totalDownloaded = stats.downlinkTotal, .downlinkRate = stats.downlink};
}

QCoro::Task<QString> ProxyVpnCore::getNativeLog()
{
    // The core's lines go to output() as they arrive, so there is no text kept here to return.
    co_return QString();
}

QCoro::Task<> ProxyVpnCore::clearNativeLog()
{
    co_return;
}

StreamSubscription ProxyVpnCore::listenTrafficStats(std::function<void(const VpnTrafficStats &)> onReading)
{
    // The empty subscription lets callers treat an unsupported platform like one that never sends
    // a reading.
    if (!_platformSupported)
        return {};
    // The handler owns the callback and does not refer to this object, so it does not depend on
    // how long this object lives.
    return _client->trafficStatsStream().listen([onReading = std::move(onReading)](const TrafficStats &stats) {
        onReading(VpnTrafficStats{.totalDownloaded = stats.downlinkTotal, .downlinkRate = stats.downlink});
    });
}

StreamSubscription ProxyVpnCore::listenOutboundLatencies(std::function<void(const LatencyMap &)> onLatencies)
{
    if (!_platformSupported)
        return {};
    return _client->outboundGroupStream().listen(
        [onLatencies = std::move(onLatencies)](
            const QList<OutboundGroup> &groups) { onLatencies(latenciesOf(groups)); });
}

ProxyVpnCore::LatencyMap ProxyVpnCore::latenciesOf(const QList<OutboundGroup> &groups)
{
    LatencyMap latencies;
    for (const auto &group : groups) {
        for (const auto &item : group.items) {
            // An outbound is listed once it has a test time or a delay above zero. One with a test
            // time and delay 0 is therefore in the map with the value 0, while one that was not
            // tested is absent; readers must tell the two apart.
            if (item.urlTestTime.has_value() || item.urlTestDelay > 0)
                latencies.insert(item.tag, item.urlTestDelay);
        }
    }
    return latencies;
}

} // namespace tervane::app
