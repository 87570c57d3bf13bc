// ProxyConnectRoad: the selection while connected. A purchased proxy or protocol chosen while the
// VPN runs selects another outbound of the running core; a local proxy, another exit family or a
// proxy the configuration lacks connects anew.
#include "app/logic/proxy/proxy_connect_road.h"

#include "app/logic/proxy/proxy_latency_watch.h"
#include "app/logic/proxy/proxy_protocol_rules.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store_steps.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"
#include "vpn/singbox/singbox_config_builder.h"
#include "vpn/traffic/proxy_traffic_key.h"

#include <algorithm>

namespace tervane::app {

using domain::LocalProxyModel;
using domain::ProxyModel;
using shared::StateProxy;
using shared::TypeProxyEnum;

using proxy_store_steps::quietly;

namespace {
const QString proxyConnectSwitchLog = QStringLiteral("ProxyStore");
} // namespace

QString ProxyConnectRoad::currentOutboundTag() const
{
    return _protocols.outboundTag(_protocols.withChosenProtocol(_selection.currentProxy()));
}

QCoro::Task<bool> ProxyConnectRoad::applyOutboundForCurrentProxy(bool resetConnections, bool surfaceError)
{
    QPointer<ProxyConnectRoad> self(this);
    const quint64 generation = ++_outboundSwitchGeneration;
    const ProxyModel current = _selection.currentProxy();
    if (current.id == 0)
        co_return false;
    // The cached copy may not carry the protocol just chosen yet; the current proxy does.
    const ProxyModel proxy = _protocols.withChosenProtocol(current);
    const QString tag = _protocols.outboundTag(proxy);
    // No switch for a session that has ended.
    if (_sessionEnded)
        co_return false;
    const auto engine = _engine;
    const bool selected = co_await engine->selectOutbound(tag, resetConnections);
    if (!self || _isDisposed || generation != _outboundSwitchGeneration)
        co_return false;
    if (selected) {
        _runningOutboundTag = tag;
        _proxyInEffect = proxy;
        shared::Action action;
        setErrorMessage(QString());
        co_return true;
    }
    if (surfaceError) {
        shared::Action action;
        setErrorMessage(localized(QStringLiteral("Не удалось переключить прокси"),
                                  QStringLiteral("Failed to switch proxy outbound")));
    }
    co_return false;
}

void ProxyConnectRoad::onDefaultProtocolChanged()
{
    if (_isDisposed || _state != StateProxy::on || _selection.usesLocalProxy() || !_selection.hasSelection())
        return;
    if (currentOutboundTag() != _runningOutboundTag)
        shared::spawn(applyOutboundForCurrentProxy(true, true));
}

void ProxyConnectRoad::onDefaultProtocolChosen(TypeProxyEnum protocol)
{
    if (_isDisposed || _state != StateProxy::on || _selection.usesLocalProxy() || !_selection.hasSelection())
        return;
    if (_selection.currentProxy().availableProtocols().contains(protocol))
        shared::spawn(selectProtocol(protocol));
}

bool ProxyConnectRoad::selectionMatches(const Choice &connected) const
{
    const auto key = _selection.key();
    // A selection that went away leaves the connection to the user.
    if (!key)
        return true;
    if (*key != connected.key())
        return false;
    return _selection.usesLocalProxy() || currentOutboundTag() == connected.selectedTag();
}

QCoro::Task<bool> ProxyConnectRoad::applyChoiceMadeWhilePending(quint64 generation, Choice connected)
{
    QPointer<ProxyConnectRoad> self(this);
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return false;
    const ProxyModel next = _selection.currentProxy();
    const bool switchable = !connected.local && !_selection.usesLocalProxy()
        && connected.configuredIds().contains(next.id)
        && SingboxConfigBuilder::usesIpv6Exit(connected.proxy) == SingboxConfigBuilder::usesIpv6Exit(next);
    if (!switchable) {
        // Another exit family, a proxy the configuration lacks, or a local proxy: connect anew.
        co_await reconnect();
        co_return true;
    }
    const quint64 switchGeneration = _outboundSwitchGeneration + 1;
    const bool switched = co_await applyOutboundForCurrentProxy(true, true);
    if (!self || isStale(generation) || !service)
        co_return true;
    if (switched) {
        const auto engine = _engine;
        co_await quietly(engine->switchProxy(ProxyTrafficKey::remote(next.id)), QStringLiteral("Traffic accounting (switch)"));
        co_return false;
    }
    // The VPN still runs through the proxy it connected with: the screens name that one again.
    if (switchGeneration == _outboundSwitchGeneration)
        service->setSelectedProxy(connected.proxy);
    co_return false;
}

QCoro::Task<> ProxyConnectRoad::selectProxy(ProxyModel proxy)
{
    QPointer<ProxyConnectRoad> self(this);
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return;
    const ProxyModel previous = _selection.currentProxy();
    const bool viaLocal = _selection.usesLocalProxy() && _state == StateProxy::on;
    // A reconnect is two halves; whatever overtakes it in between (a sign-out, another tap) wins.
    if (viaLocal) {
        // The disconnect below counts this reconnect as its own.
        const quint64 reconnect = _reconnectGeneration + 1;
        co_await disconnectProxy(true);
        if (!self || !service || _isDisposed || reconnect != _reconnectGeneration)
            co_return;
    }
    service->selectSource();
    service->setSelectedProxy(_protocols.cached(proxy));
    if (viaLocal) {
        co_await connectProxy();
        co_return;
    }
    if (_state != StateProxy::on)
        co_return;
    {
        shared::Action action;
        setErrorMessage(QString());
    }
    const ProxyModel next = _selection.currentProxy();
    if (previous.id != 0 && SingboxConfigBuilder::usesIpv6Exit(previous) != SingboxConfigBuilder::usesIpv6Exit(next)) {
        const quint64 exitFamilyReconnect = _reconnectGeneration + 1;
        co_await disconnectProxy(true);
        if (!self || _isDisposed || exitFamilyReconnect != _reconnectGeneration || _state != StateProxy::off)
            co_return;
        co_await connectProxy();
        co_return;
    }
    const quint64 switchGeneration = _outboundSwitchGeneration + 1;
    const bool switched = co_await applyOutboundForCurrentProxy(true, true);
    if (!self || _isDisposed || !service)
        co_return;
    if (switched) {
        const auto engine = _engine;
        co_await quietly(engine->switchProxy(ProxyTrafficKey::remote(next.id)), QStringLiteral("Traffic accounting (switch)"));
        if (!self || _isDisposed)
            co_return;
        if (previous.countryId.toLower() != next.countryId.toLower())
            shared::spawn(testLatency());
        co_return;
    }
    if (switchGeneration == _outboundSwitchGeneration)
        restoreProxyInEffect(previous);
}

ProxyModel ProxyConnectRoad::restoreProxyInEffect(const ProxyModel &fallback)
{
    // A tap whose switch failed never took effect, nor did an earlier one overtaken by it: the
    // screens name the proxy and protocol the traffic still goes through.
    ProxyModel restored = fallback;
    if (_proxyInEffect.id != 0)
        restored = _protocols.withChosenProtocol(_proxyInEffect);
    if (_service)
        _service->setSelectedProxy(restored);
    return restored;
}

void ProxyConnectRoad::selectLocalProxy(const LocalProxyModel &proxy)
{
    if (!_service)
        return;
    // The caller's copy may be older than the record (edited or deleted since it was taken):
    // the record is read again by its id.
    const auto &stored = _service->localProxyList();
    const auto found = std::find_if(stored.cbegin(), stored.cend(),
                                    [&proxy](const LocalProxyModel &item) { return item.localId == proxy.localId; });
    if (found == stored.cend()) {
        shared::Log::w(QStringLiteral("Local proxy %1 is gone; it was not selected").arg(proxy.localId),
                       proxyConnectSwitchLog);
        return;
    }
    const LocalProxyModel record = *found;
    shared::Action action;
    const bool wasLocal = _selection.usesLocalProxy();
    if (_selection.isLocal(record.localId))
        return;
    _service->selectLocalProxy(record);
    // From another local proxy the local-proxy reaction reconnects.
    if (!wasLocal && _state == StateProxy::on)
        shared::spawn(reconnectSelectedProxy());
}

void ProxyConnectRoad::onLocalConnectionChanged()
{
    if (_selection.usesLocalProxy() && _state == StateProxy::on)
        shared::spawn(reconnectSelectedProxy());
}

QCoro::Task<> ProxyConnectRoad::reconnectSelectedProxy()
{
    QPointer<ProxyConnectRoad> self(this);
    const quint64 generation = ++_reconnectGeneration;
    co_await disconnectProxy(false);
    if (!self || _isDisposed || generation != _reconnectGeneration)
        co_return;
    if (_selection.usesLocalProxy() && _state == StateProxy::off)
        co_await connectProxy();
}

QCoro::Task<> ProxyConnectRoad::selectProtocol(TypeProxyEnum protocol)
{
    QPointer<ProxyConnectRoad> self(this);
    const QPointer<ProxyService> service = _service;
    // With a local proxy in use no purchased protocol is chosen from the picker.
    if (!service || !_selection.hasSelection() || _selection.usesLocalProxy() || _state == StateProxy::pending)
        co_return;
    const ProxyModel current = _selection.currentProxy();
    if (!current.availableProtocols().contains(protocol) || protocol == _protocols.effectiveProtocol(current))
        co_return;
    service->setSelectedProxy(current.copyWith({.typeProtocol = protocol}));
    if (!co_await service->setTypeProxy(current.id, protocol))
        shared::Log::w(QStringLiteral("The protocol choice of proxy %1 was not stored").arg(current.id),
                       proxyConnectSwitchLog);
    if (!self || _isDisposed || _state != StateProxy::on)
        co_return;
    const quint64 switchGeneration = _outboundSwitchGeneration + 1;
    const bool switched = co_await applyOutboundForCurrentProxy(true, true);
    // A later switch owns the outcome.
    if (!self || _isDisposed || switched || !service || switchGeneration != _outboundSwitchGeneration)
        co_return;
    // The traffic still goes through the protocol in use: the picker and the stored choice say so.
    const ProxyModel restored = restoreProxyInEffect(current);
    if (restored.id == current.id && restored.typeProtocol != TypeProxyEnum::none && restored.typeProtocol != protocol
        && !co_await service->setTypeProxy(restored.id, restored.typeProtocol))
        shared::Log::w(QStringLiteral("The protocol in use by proxy %1 was not stored again").arg(restored.id),
                       proxyConnectSwitchLog);
}

QCoro::Task<> ProxyConnectRoad::deleteLocalProxy(LocalProxyModel proxy)
{
    QPointer<ProxyConnectRoad> self(this);
    // Only a VPN that runs through this very proxy goes down with it.
    if (_selection.isLocal(proxy.localId) && _state == StateProxy::on) {
        co_await disconnectProxy(true);
        if (!self)
            co_return;
    }
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return;
    try {
        co_await service->deleteLocalProxy(proxy.localId);
    } catch (const std::exception &error) {
        shared::Log::e(QStringLiteral("The local proxy was not deleted: %1").arg(QString::fromUtf8(error.what())),
                       proxyConnectSwitchLog);
    }
}

} // namespace tervane::app
