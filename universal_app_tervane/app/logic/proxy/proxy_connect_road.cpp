// ProxyConnectRoad: the state, connect and disconnect, and the session's end.
#include "app/logic/proxy/proxy_connect_road.h"

#include "app/logic/proxy/proxy_latency_watch.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store_steps.h"
#include "shared/async/spawn.h"
#include "shared/l10n/localization.h"
#include "shared/reactive/action.h"
#include "vpn/core/connect_failure_texts.h"

namespace tervane::app {

using domain::ProxyModel;
using shared::StateProxy;

using proxy_store_steps::coreRuns;
using proxy_store_steps::quietly;

// The protocol rules and the latency watch are bound as references, so both pointers must be set
// and outlive this object. Only the engine and the clock are moved out of parts; the other fields
// are still read further down the list.
ProxyConnectRoad::ProxyConnectRoad(Parts parts, QObject *parent)
    : QObject(parent)
    , _service(parts.service)
    , _session(parts.session)
    , _localization(parts.localization)
    , _engine(std::move(parts.engine))
    , _clock(std::move(parts.clock))
    , _protocols(*parts.protocols)
    , _latency(*parts.latency)
    , _selection(parts.service, parts.session)
    , _choice(parts.service, *parts.protocols, parts.localization)
{
}

ProxyConnectRoad::~ProxyConnectRoad() = default;

void ProxyConnectRoad::setState(StateProxy state)
{
    if (_state == state)
        return;
    _state = state;
    shared::notify(this, &ProxyConnectRoad::stateChanged);
}

void ProxyConnectRoad::setErrorMessage(const QString &message)
{
    if (_errorMessage == message)
        return;
    _errorMessage = message;
    shared::notify(this, &ProxyConnectRoad::errorMessageChanged);
}

// Does not check whether the connect was overtaken: callers do that after their last wait, or a
// late failure would switch off a newer connect.
void ProxyConnectRoad::fail(const QString &message)
{
    shared::Action action;
    setErrorMessage(message);
    setState(StateProxy::off);
}

QString ProxyConnectRoad::localized(const QString &russian, const QString &english) const
{
    return (_localization ? _localization->localizations() : shared::AppLocalizations()).pick(russian, english);
}

bool ProxyConnectRoad::isStale(quint64 connectGeneration) const
{
    // Example: a connect takes generation 4, a disconnect raises the counter to 5, and the connect
    // finds 4 != 5 after its next wait and stops. A missing service also counts as stale, so code
    // past this check may use _service directly.
    return _isDisposed || connectGeneration != _connectGeneration || !_service;
}

StateProxy ProxyConnectRoad::idleState() const
{
    return _selection.hasSelection() ? StateProxy::off : StateProxy::disabled;
}

QCoro::Task<> ProxyConnectRoad::tapMainButton()
{
    switch (_state) {
    case StateProxy::on:
        co_await disconnectProxy(true);
        break;
    case StateProxy::off:
        co_await connectProxy();
        break;
    case StateProxy::disabled:
    case StateProxy::pending:
        break;
    }
}

QCoro::Task<> ProxyConnectRoad::connectProxy()
{
    QPointer<ProxyConnectRoad> self(this);
    // Every road that connects comes here: none starts the VPN for a session that has ended.
    if (_sessionEnded)
        co_return;
    if (!_selection.hasSelection()) {
        shared::Action action;
        setState(StateProxy::disabled);
        co_return;
    }
    // Read before the VPN starts, since the refresh of a local proxy's egress address is later
    // given the address from before.
    const QString previousIp = _service ? _service->myIp() : QString();
    const quint64 generation = ++_connectGeneration;
    {
        shared::Action action;
        setErrorMessage(QString());
        setState(StateProxy::pending);
    }
    // self is tested first because the road may be destroyed during a wait, and isStale must not
    // be called on it then.
    const auto stillWanted = [self, generation] { return self && !self->isStale(generation); };
    // The proxies differ only in how they are chosen; the road after the choice is one.
    ProxyConnectChoice::Outcome<Choice> chosen;
    if (_selection.usesLocalProxy())
        chosen = co_await _choice.local(*_selection.currentLocalProxy(), stillWanted);
    else
        chosen = co_await _choice.purchased(_selection.currentProxy(), stillWanted);
    // Must come before the look at chosen.value: an overtaken outcome has no value and an empty
    // failure, and passing it to fail would set the newer connect's state to off.
    if (!stillWanted())
        co_return;
    if (!chosen.value) {
        fail(chosen.failure);
        co_return;
    }
    co_await connectChosen(generation, previousIp, std::move(*chosen.value));
}

QCoro::Task<> ProxyConnectRoad::connectChosen(quint64 generation, QString previousIp, Choice choice)
{
    QPointer<ProxyConnectRoad> self(this);
    const auto config = _choice.config(choice);
    if (!config.value) {
        fail(config.failure);
        co_return;
    }
    if (_sessionEnded)
        co_return;
    // A copy of the shared pointer keeps the engine alive through the wait even if the road is
    // destroyed meanwhile.
    const auto engine = _engine;
    const ConnectResult result = co_await engine->connect(*config.value, choice.connectTag());
    if (!self || isStale(generation))
        co_return;
    if (isSuccess(result)) {
        co_await finishConnect(generation, std::move(previousIp), std::move(choice));
        co_return;
    }
    // The core reports success whenever the session just configured runs; a failure therefore
    // means it does not, even when an older session still runs.
    fail(connectFailureText(std::get<ConnectFailure>(result),
                            _localization ? _localization->localizations() : shared::AppLocalizations()));
}

QCoro::Task<> ProxyConnectRoad::finishConnect(quint64 generation, QString previousIp, Choice connected)
{
    QPointer<ProxyConnectRoad> self(this);
    {
        shared::Action action;
        setErrorMessage(QString());
        setState(StateProxy::on);
    }
    // Copied out because connected may be moved away below, before these are used.
    const bool local = connected.local;
    const qint64 localId = connected.localId;
    // Empty for a local proxy, as is the proxy in effect on the next line.
    _runningOutboundTag = connected.selectedTag();
    _proxyInEffect = local ? ProxyModel{} : connected.proxy;
    const auto engine = _engine;
    co_await quietly(engine->startTracking(connected.trafficKey), QStringLiteral("Traffic accounting (start)"));
    if (!self || isStale(generation))
        co_return;
    // Comes after the stale check, so a connect overtaken while accounting started does not begin
    // listening again.
    _latency.listen();
    // A proxy chosen while the connect was pending is the one the VPN must use now.
    if (!selectionMatches(connected)) {
        if (co_await applyChoiceMadeWhilePending(generation, std::move(connected)))
            co_return;
        if (!self || isStale(generation))
            co_return;
        // Judged by the selection as it is now, since local still describes the proxy the connect
        // was made for.
        if (!_selection.usesLocalProxy()) {
            shared::spawn(testLatency());
            co_return;
        }
    }
    if (local)
        shared::spawn(refreshLocalProxyEgressIdentity(localId, generation, previousIp));
    else
        shared::spawn(testLatency());
}

QCoro::Task<> ProxyConnectRoad::reconnect()
{
    QPointer<ProxyConnectRoad> self(this);
    // A counter of its own is needed because the disconnect below raises the connect generation
    // itself. Called with false it leaves this one alone, while a disconnect called with true
    // raises it and so cancels the second half.
    const quint64 generation = ++_reconnectGeneration;
    co_await disconnectProxy(false);
    // Any state but off means there is nothing to connect again: the core kept running, the
    // selection is gone, or another road is at work.
    if (!self || _isDisposed || generation != _reconnectGeneration || _state != StateProxy::off)
        co_return;
    co_await connectProxy();
}

QCoro::Task<> ProxyConnectRoad::disconnectProxy(bool cancelReconnect)
{
    QPointer<ProxyConnectRoad> self(this);
    if (cancelReconnect)
        ++_reconnectGeneration;
    const quint64 generation = ++_connectGeneration;
    {
        shared::Action action;
        setState(StateProxy::pending);
    }
    const auto engine = _engine;
    co_await quietly(engine->stopTracking(), QStringLiteral("Traffic accounting (stop)"));
    const bool stopped = co_await engine->disconnect();
    if (!self)
        co_return;
    _latency.stop();
    if (isStale(generation))
        co_return;
    if (stopped) {
        {
            shared::Action action;
            // The selection may have been removed during the waits, so the result is off or
            // disabled by what is selected now.
            setState(idleState());
        }
        // A reconnect through a local proxy learns its address after connecting again.
        const bool reload = !_selection.usesLocalProxy() || cancelReconnect;
        // The known address is dropped in either case. It is loaded again at once unless this is
        // the first half of a reconnect with a local proxy selected.
        _service->clearPublicIpInfo();
        if (reload)
            shared::spawn(_service->loadPublicIpInfo(3));
        co_return;
    }
    // The core did not confirm the stop, so it is asked whether it still runs, and the button
    // shows that answer.
    const bool running = co_await coreRuns(engine);
    if (!self || isStale(generation))
        co_return;
    shared::Action action;
    setState(running ? StateProxy::on : idleState());
}

QCoro::Task<> ProxyConnectRoad::stopForSessionEnd()
{
    // Set before the first wait, so a connect that begins while the disconnect below is running
    // returns at once.
    _sessionEnded = true;
    // The roads in flight see that they were overtaken: an adoption's or a resume's check, a
    // reconnect between its halves, a switch waiting for its selection.
    ++_connectGeneration;
    ++_reconnectGeneration;
    ++_outboundSwitchGeneration;
    _engine->abandonPending();
    // The disconnect takes a fresh generation of its own, so the increments above do not make it
    // stale. Off and disabled have nothing to stop.
    if (_state == StateProxy::on || _state == StateProxy::pending)
        co_await disconnectProxy(true);
}

} // namespace tervane::app
