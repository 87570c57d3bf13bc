// ProxyStore: the protocols offered, the state frame, the connect and disconnect road, the selection
// and switching of proxies while connected, and the connect tab's taps.
#include "app/logic/proxy/proxy_store.h"

#include "app/logic/proxy/proxy_latency_watch.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store_steps.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
#include "shared/async/await_all.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/l10n/localization.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"
#include "tessel_singbox_client/parser/share_models.h"
#include "tessel_singbox_client/platform/desktop/daemon_message_limit.h"
#include "vpn/core/connect_failure_texts.h"
#include "vpn/singbox/share_link_extractor.h"
#include "vpn/singbox/singbox_config_builder.h"
#include "vpn/traffic/proxy_traffic_key.h"

#include <QUrl>

#include <algorithm>

namespace tervane::app {

using domain::LocalProxyModel;
using domain::ProxyModel;
using domain::SelectedProxySource;
using shared::StateProxy;
using shared::TypeProxyEnum;

using proxy_store_steps::coreRuns;
using proxy_store_steps::quietly;

namespace {

const QString proxyStoreConnectLog = QStringLiteral("ProxyStore");

// The outbound tag a share link carries after "#", percent-decoded.
QString linkTag(const QString &link)
{
    const qsizetype hash = link.lastIndexOf(QLatin1Char('#'));
    return hash < 0 ? QString() : QUrl::fromPercentEncoding(link.mid(hash + 1).toUtf8());
}

} // namespace

// --- protocols ------------------------------------------------------------------------------

TypeProxyEnum ProxyStore::effectiveProtocol() const
{
    return hasSelectedProxy() ? _protocols.effectiveProtocol(currentProxy()) : _protocols.defaultProtocol();
}

QList<TypeProxyEnum> ProxyStore::availableProtocolsForCurrent() const
{
    // A local proxy speaks its one protocol: the picker offers nothing that would reach the
    // purchased proxy behind it.
    if (!hasSelectedProxy() || usesLocalProxy())
        return {};
    return currentProxy().availableProtocols();
}

QList<TypeProxyEnum> ProxyStore::availableProtocols(const ProxyModel &proxy) const
{
    return ProxyService::availableProtocols(proxy);
}

TypeProxyEnum ProxyStore::protocolForProxy(const ProxyModel &proxy) const
{
    return _protocols.protocolForProxy(proxy);
}

QCoro::Task<bool> ProxyStore::_applyOutboundForCurrentProxy(bool resetConnections, bool surfaceError)
{
    QPointer<ProxyStore> self(this);
    const quint64 generation = ++_outboundSwitchGeneration;
    const ProxyModel current = currentProxy();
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
        setConnectErrorMessage(QString());
        co_return true;
    }
    if (surfaceError) {
        shared::Action action;
        setConnectErrorMessage(_localizedConnectError(QStringLiteral("Не удалось переключить прокси"),
                                                      QStringLiteral("Failed to switch proxy outbound")));
    }
    co_return false;
}

void ProxyStore::_onDefaultProtocolChanged()
{
    if (_isDisposed || _stateProxy != StateProxy::on || usesLocalProxy() || !hasSelectedProxy())
        return;
    if (_currentOutboundTag() != _runningOutboundTag)
        shared::spawn(_applyOutboundForCurrentProxy(true, true));
}

void ProxyStore::_onDefaultProtocolChosen(TypeProxyEnum protocol)
{
    if (_isDisposed || _stateProxy != StateProxy::on || usesLocalProxy() || !hasSelectedProxy())
        return;
    if (currentProxy().availableProtocols().contains(protocol))
        shared::spawn(selectProtocolAsync(protocol));
}

// --- state frame ---------------------------------------------------------------------------

void ProxyStore::_onSelectedKeyChanged(const std::optional<QString> &key)
{
    if (key && _stateProxy == StateProxy::disabled) {
        {
            shared::Action action;
            setStateProxy(StateProxy::off);
        }
        shared::spawn(_restoreVpnState());
    } else if (!key && _stateProxy == StateProxy::off) {
        shared::Action action;
        setStateProxy(StateProxy::disabled);
    }
}

QCoro::Task<> ProxyStore::_restoreVpnState()
{
    QPointer<ProxyStore> self(this);
    const auto key = _selectedTrafficKey();
    if (!key)
        co_return;
    // Only a session, signed in or guest, adopts a running VPN: outside one it is stopped.
    if (_session && !_session->canAccessMainFlow())
        co_return;
    const quint64 generation = _connectGeneration;
    const auto engine = _engine;
    const bool running = co_await coreRuns(engine);
    // A connect or disconnect started during the check owns the state.
    if (!self || _isDisposed || !running || generation != _connectGeneration || _stateProxy == StateProxy::pending)
        co_return;
    {
        shared::Action action;
        setConnectErrorMessage(QString());
        setStateProxy(StateProxy::on);
    }
    co_await quietly(engine->startTracking(*key), QStringLiteral("Traffic accounting (start)"));
    if (!self || _isStale(generation))
        co_return;
    // The running core was configured by an earlier run, perhaps for another choice: it is
    // brought to the current selection, as a switch would. A local proxy's core cannot say which
    // proxy it runs through, so it connects anew; a purchased proxy's outbound is selected, and
    // connects anew when the configuration lacks it.
    if (usesLocalProxy()) {
        co_await _reconnectSelectedProxy();
        co_return;
    }
    const bool selected = co_await _applyOutboundForCurrentProxy(false, false);
    if (!self || _isStale(generation))
        co_return;
    if (!selected) {
        const quint64 reconnect = ++_reconnectGeneration;
        co_await disconnectProxy(false);
        if (!self || _isDisposed || reconnect != _reconnectGeneration || _stateProxy != StateProxy::off)
            co_return;
        co_await connectProxy();
        co_return;
    }
    _latency->listen();
    shared::spawn(testCurrentCountryLatencyAsync());
}

// --- connect road --------------------------------------------------------------------------

QCoro::Task<> ProxyStore::onTapMainButtonAsync()
{
    switch (_stateProxy) {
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

void ProxyStore::_failConnect(const QString &message)
{
    shared::Action action;
    setConnectErrorMessage(message);
    setStateProxy(StateProxy::off);
}

QString ProxyStore::ConnectChoice::key() const
{
    return local ? QStringLiteral("local:") + QString::number(localId)
                 : QStringLiteral("remote:") + QString::number(proxy.id);
}

QString ProxyStore::ConnectChoice::connectTag() const
{
    return SingboxConfigBuilder::outboundTag(proxy, protocol);
}

QList<qint64> ProxyStore::ConnectChoice::configuredIds() const
{
    QList<qint64> ids;
    for (const auto &configured : configProxies)
        ids << configured.id;
    return ids;
}

QCoro::Task<> ProxyStore::connectProxy()
{
    QPointer<ProxyStore> self(this);
    // Every road that connects comes here: none starts the VPN for a session that has ended.
    if (_sessionEnded)
        co_return;
    if (!hasSelectedProxy()) {
        shared::Action action;
        setStateProxy(StateProxy::disabled);
        co_return;
    }
    const QString previousIp = myIp();
    const quint64 generation = ++_connectGeneration;
    {
        shared::Action action;
        setConnectErrorMessage(QString());
        setStateProxy(StateProxy::pending);
    }
    const auto engine = _engine;
    std::optional<ConnectChoice> choice;
    if (usesLocalProxy())
        choice = co_await _chooseLocalProxy(generation);
    else
        choice = co_await _choosePurchasedProxy(generation);
    if (!self || _isStale(generation) || !choice)
        co_return;
    const std::optional<QString> config = _buildConfig(*choice);
    if (!config || _sessionEnded)
        co_return;
    const ConnectResult result = co_await engine->connect(*config, choice->connectTag());
    if (!self || _isStale(generation))
        co_return;
    if (isSuccess(result)) {
        co_await _finishConnect(generation, previousIp, std::move(*choice));
        co_return;
    }
    // The core reports success whenever the session just configured runs; a failure therefore
    // means it does not, even when an older session still runs.
    _failConnect(connectFailureText(std::get<ConnectFailure>(result),
                                    _localization ? _localization->localizations() : shared::AppLocalizations()));
}

QCoro::Task<std::optional<ProxyStore::ConnectChoice>> ProxyStore::_chooseLocalProxy(quint64 generation)
{
    QPointer<ProxyStore> self(this);
    const QPointer<ProxyService> service = _service;
    const auto current = currentLocalProxy();
    if (!current) {
        shared::Action action;
        setStateProxy(StateProxy::disabled);
        co_return std::nullopt;
    }
    QString password;
    if (current->authenticationMethod != domain::LocalProxyAuthenticationMethod::ipAddress) {
        std::optional<QString> stored;
        try {
            stored = co_await service->fetchLocalProxyPassword(current->secretId);
        } catch (const std::exception &error) {
            shared::Log::w(QStringLiteral("The local proxy password could not be read: %1")
                               .arg(QString::fromUtf8(error.what())),
                           proxyStoreConnectLog);
        }
        // A newer connect or a disconnect owns the state now; this one's outcome is not shown.
        if (!self || _isStale(generation))
            co_return std::nullopt;
        // The record stays when its password is lost or cannot be read: the user types it again.
        if (!stored) {
            _failConnect(_localizedConnectError(
                QStringLiteral("Пароль этого прокси не сохранён. Откройте прокси, введите пароль и сохраните."),
                QStringLiteral("This proxy's password is not saved. Open the proxy, enter its password and save.")));
            co_return std::nullopt;
        }
        password = *stored;
    }
    ConnectChoice choice{.local = true, .localId = current->localId};
    choice.proxy = ProxyService::mapLocalProxyForConnection(password, *current);
    // A proxy that admits clients by address gets no user information, not even a user name
    // kept from credentials it had before.
    if (current->authenticationMethod == domain::LocalProxyAuthenticationMethod::ipAddress)
        choice.proxy.username.clear();
    // A local proxy speaks its own protocol; without credentials it offers none, and the default
    // one could name a protocol its port does not speak.
    choice.protocol = choice.proxy.typeProtocol;
    choice.configProxies = {choice.proxy};
    choice.trafficKey = ProxyTrafficKey::guest(current->localId);
    co_return choice;
}

QCoro::Task<std::optional<ProxyStore::ConnectChoice>> ProxyStore::_choosePurchasedProxy(quint64 generation)
{
    QPointer<ProxyStore> self(this);
    const QPointer<ProxyService> service = _service;
    const ProxyList active = co_await _fetchAllActiveProxies();
    if (!self || _isStale(generation))
        co_return std::nullopt;
    if (active.isEmpty()) {
        _failConnect(_localizedConnectError(QStringLiteral("Нет доступных прокси"), QStringLiteral("No proxies available")));
        co_return std::nullopt;
    }
    const ProxyModel current = currentProxy();
    ConnectChoice choice{.proxy = _protocols.withChosenProtocol(current)};
    choice.protocol = _protocols.effectiveProtocol(choice.proxy);
    if (choice.protocol == TypeProxyEnum::none) {
        _failConnect(_localizedConnectError(QStringLiteral("У этого прокси нет доступного протокола"),
                                            QStringLiteral("No available protocol for this proxy")));
        co_return std::nullopt;
    }
    if (choice.protocol != choice.proxy.typeProtocol) {
        choice.proxy = choice.proxy.copyWith({.typeProtocol = choice.protocol});
        service->setSelectedProxy(choice.proxy);
        // The new choice is stored before the configuration is built.
        if (!co_await service->setTypeProxy(choice.proxy.id, choice.protocol))
            shared::Log::w(QStringLiteral("The protocol used for proxy %1 was not stored").arg(choice.proxy.id),
                           proxyStoreConnectLog);
        if (!self || _isStale(generation))
            co_return std::nullopt;
    }
    choice.configProxies = ProxyProtocolRules::proxiesForConfig(active, choice.proxy);
    choice.links = co_await _fetchEnabledProtocolLinks(choice.configProxies);
    if (!self || _isStale(generation))
        co_return std::nullopt;
    if (choice.protocol == TypeProxyEnum::vless || choice.protocol == TypeProxyEnum::shadowsocks) {
        const QString tag = choice.connectTag();
        // The tag is compared whole: "vless-12" must not pass for "ss-12" or "vless-2".
        const bool activated = std::any_of(choice.links.cbegin(), choice.links.cend(),
                                           [&tag](const QString &link) { return linkTag(link) == tag; });
        if (!activated) {
            _failConnect(_localizedConnectError(QStringLiteral("Не удалось включить протокол прокси"),
                                                QStringLiteral("Failed to activate proxy protocol")));
            co_return std::nullopt;
        }
    }
    choice.trafficKey = ProxyTrafficKey::remote(choice.proxy.id);
    co_return choice;
}

std::optional<QString> ProxyStore::_buildConfig(const ConnectChoice &choice)
{
    std::optional<QString> config;
    try {
        // The daemon takes one message of gRPC's default size: a large account's configuration
        // goes compact, and one too large even then is refused here with a text the user can read
        // instead of the transport's own.
        config = SingboxConfigBuilder::buildConfigWithin(
            tessel::singbox::kMaxConfigBytes, choice.protocol, choice.proxy, choice.links, choice.configProxies,
            _localization ? _localization->localizations() : shared::AppLocalizations());
    } catch (const tessel::singbox::ShareParseException &error) {
        // The parser's reason is technical (and masked): it goes to the log, the person reads ours.
        shared::Log::w(QStringLiteral("The proxy's links could not be read: %1").arg(error.message()),
                       proxyStoreConnectLog);
        _failConnect(_localizedConnectError(QStringLiteral("Не удалось прочитать настройки подключения прокси"),
                                            QStringLiteral("The proxy's connection settings could not be read")));
        return std::nullopt;
    } catch (const std::exception &error) {
        // Not a link problem: the attempt still ends, with the general text.
        shared::Log::e(QStringLiteral("Building the VPN configuration failed: %1").arg(QString::fromUtf8(error.what())),
                       proxyStoreConnectLog);
        _failConnect(_localizedConnectError(QStringLiteral("Не удалось подключиться"), QStringLiteral("Connection failed")));
        return std::nullopt;
    }
    if (!config) {
        const qsizetype size = choice.configProxies.size();
        const QString count = QString::number(size);
        _failConnect(_localizedConnectError(
            QStringLiteral("Слишком большая конфигурация VPN: в аккаунте %1 прокси, это больше, чем служба VPN "
                           "принимает за одно подключение")
                .arg(count),
            QStringLiteral("The VPN configuration is too large: the account has %1 %2, more than the VPN service "
                           "takes in one connection")
                .arg(count, size == 1 ? QStringLiteral("proxy") : QStringLiteral("proxies"))));
    }
    return config;
}

QCoro::Task<> ProxyStore::_finishConnect(quint64 generation, QString previousIp, ConnectChoice connected)
{
    QPointer<ProxyStore> self(this);
    {
        shared::Action action;
        setConnectErrorMessage(QString());
        setStateProxy(StateProxy::on);
    }
    const bool local = connected.local;
    const qint64 localId = connected.localId;
    _runningOutboundTag = connected.selectedTag();
    _proxyInEffect = local ? ProxyModel{} : connected.proxy;
    const auto engine = _engine;
    co_await quietly(engine->startTracking(connected.trafficKey), QStringLiteral("Traffic accounting (start)"));
    if (!self || _isStale(generation))
        co_return;
    _latency->listen();
    // A proxy chosen while the connect was pending is the one the VPN must use now.
    if (!_selectionMatches(connected)) {
        if (co_await _applyChoiceMadeWhilePending(generation, std::move(connected)))
            co_return;
        if (!self || _isStale(generation))
            co_return;
        if (!usesLocalProxy()) {
            shared::spawn(testCurrentCountryLatencyAsync());
            co_return;
        }
    }
    if (local)
        shared::spawn(_refreshLocalProxyEgressIdentity(localId, generation, previousIp));
    else
        shared::spawn(testCurrentCountryLatencyAsync());
}

QString ProxyStore::_currentOutboundTag() const
{
    return _protocols.outboundTag(_protocols.withChosenProtocol(currentProxy()));
}

bool ProxyStore::_selectionMatches(const ConnectChoice &connected) const
{
    const auto key = selectedProxyKey();
    // A selection that went away leaves the connection to the user.
    if (!key)
        return true;
    if (*key != connected.key())
        return false;
    return usesLocalProxy() || _currentOutboundTag() == connected.selectedTag();
}

QCoro::Task<bool> ProxyStore::_applyChoiceMadeWhilePending(quint64 generation, ConnectChoice connected)
{
    QPointer<ProxyStore> self(this);
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return false;
    const bool wasPurchased = !connected.local;
    const ProxyModel next = currentProxy();
    const bool switchable = wasPurchased && !usesLocalProxy() && connected.configuredIds().contains(next.id)
        && SingboxConfigBuilder::usesIpv6Exit(connected.proxy) == SingboxConfigBuilder::usesIpv6Exit(next);
    if (!switchable) {
        // Another exit family, a proxy the configuration lacks, or a local proxy: connect anew.
        const quint64 reconnect = ++_reconnectGeneration;
        co_await disconnectProxy(false);
        if (!self || _isDisposed || reconnect != _reconnectGeneration || _stateProxy != StateProxy::off)
            co_return true;
        co_await connectProxy();
        co_return true;
    }
    const quint64 switchGeneration = _outboundSwitchGeneration + 1;
    const bool switched = co_await _applyOutboundForCurrentProxy(true, true);
    if (!self || _isStale(generation) || !service)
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

QCoro::Task<> ProxyStore::disconnectProxy(bool cancelReconnect)
{
    QPointer<ProxyStore> self(this);
    if (cancelReconnect)
        ++_reconnectGeneration;
    const quint64 generation = ++_connectGeneration;
    {
        shared::Action action;
        setStateProxy(StateProxy::pending);
    }
    const auto engine = _engine;
    co_await quietly(engine->stopTracking(), QStringLiteral("Traffic accounting (stop)"));
    const bool stopped = co_await engine->disconnect();
    if (!self)
        co_return;
    _latency->stop();
    if (!self || _isStale(generation))
        co_return;
    if (stopped) {
        {
            shared::Action action;
            setStateProxy(hasSelectedProxy() ? StateProxy::off : StateProxy::disabled);
        }
        // A reconnect through a local proxy learns its address after connecting again.
        const bool reload = !usesLocalProxy() || cancelReconnect;
        _service->clearPublicIpInfo();
        if (reload)
            shared::spawn(_service->loadPublicIpInfo(3));
        co_return;
    }
    const bool running = co_await coreRuns(engine);
    if (!self || _isStale(generation))
        co_return;
    shared::Action action;
    setStateProxy(running ? StateProxy::on : hasSelectedProxy() ? StateProxy::off : StateProxy::disabled);
}

QCoro::Task<> ProxyStore::stopForSessionEnd()
{
    _sessionEnded = true;
    // The roads in flight see that they were overtaken: an adoption's or a resume's check, a
    // reconnect between its halves, a switch waiting for its selection.
    ++_connectGeneration;
    ++_reconnectGeneration;
    ++_outboundSwitchGeneration;
    _engine->abandonPending();
    if (_stateProxy == StateProxy::on || _stateProxy == StateProxy::pending)
        co_await disconnectProxy(true);
}

QCoro::Task<ProxyStore::ProxyList> ProxyStore::_fetchAllActiveProxies()
{
    const QPointer<ProxyService> service = _service;
    ProxyList all;
    int offset = 0;
    while (service) {
        shared::Json params = shared::Json::object();
        params["status"] = shared::value(shared::StatusProxy::active);
        params["offset"] = offset;
        params["limit"] = 100;
        params["with_tags"] = true;
        params["with_access_ips"] = true;
        const ProxyList page = co_await service->fetchProxyList(params, false);
        if (page.isEmpty())
            break;
        all.append(page);
        if (page.size() < 100)
            break;
        offset += 100;
    }
    co_return all;
}

QCoro::Task<QStringList> ProxyStore::_fetchEnabledProtocolLinks(ProxyList proxies)
{
    std::vector<QCoro::Task<std::optional<QString>>> requests;
    for (const auto &proxy : proxies) {
        if (proxy.vlessEnabled)
            requests.push_back(_fetchTaggedShareLink(proxy, TypeProxyEnum::vless));
        if (proxy.shadowsocksEnabled)
            requests.push_back(_fetchTaggedShareLink(proxy, TypeProxyEnum::shadowsocks));
    }
    if (requests.empty())
        co_return QStringList{};
    const auto answers = co_await shared::awaitAll(std::move(requests));
    QStringList links;
    for (const auto &answer : answers) {
        if (answer)
            links << *answer;
    }
    co_return links;
}

QCoro::Task<std::optional<QString>> ProxyStore::_fetchTaggedShareLink(ProxyModel proxy, TypeProxyEnum protocol)
{
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return std::nullopt;
    const auto answer = co_await service->enableProtocol(proxy.id, protocol);
    if (!answer)
        co_return std::nullopt;
    const auto link = ShareLinkExtractor::extractShareLink(*answer);
    if (!link)
        co_return std::nullopt;
    co_return ShareLinkExtractor::withOutboundTag(*link, SingboxConfigBuilder::outboundTag(proxy, protocol));
}

// --- selection and switching ---------------------------------------------------------------

QCoro::Task<> ProxyStore::selectCurrentProxyAsync(ProxyModel proxy)
{
    QPointer<ProxyStore> self(this);
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return;
    const ProxyModel previous = currentProxy();
    const bool viaLocal = usesLocalProxy() && _stateProxy == StateProxy::on;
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
    if (_stateProxy != StateProxy::on)
        co_return;
    {
        shared::Action action;
        setConnectErrorMessage(QString());
    }
    const ProxyModel next = currentProxy();
    if (previous.id != 0 && SingboxConfigBuilder::usesIpv6Exit(previous) != SingboxConfigBuilder::usesIpv6Exit(next)) {
        const quint64 exitFamilyReconnect = _reconnectGeneration + 1;
        co_await disconnectProxy(true);
        if (!self || _isDisposed || exitFamilyReconnect != _reconnectGeneration || _stateProxy != StateProxy::off)
            co_return;
        co_await connectProxy();
        co_return;
    }
    const quint64 switchGeneration = _outboundSwitchGeneration + 1;
    const bool switched = co_await _applyOutboundForCurrentProxy(true, true);
    if (!self || _isDisposed || !service)
        co_return;
    if (switched) {
        const auto engine = _engine;
        co_await quietly(engine->switchProxy(ProxyTrafficKey::remote(next.id)), QStringLiteral("Traffic accounting (switch)"));
        if (!self || _isDisposed)
            co_return;
        if (previous.countryId.toLower() != next.countryId.toLower())
            shared::spawn(testCurrentCountryLatencyAsync());
        co_return;
    }
    if (switchGeneration == _outboundSwitchGeneration)
        _restoreProxyInEffect(previous);
}

ProxyModel ProxyStore::_restoreProxyInEffect(const ProxyModel &fallback)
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

void ProxyStore::selectLocalProxy(const LocalProxyModel &proxy)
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
                       proxyStoreConnectLog);
        return;
    }
    const LocalProxyModel record = *found;
    shared::Action action;
    const bool wasLocal = usesLocalProxy();
    const auto current = currentLocalProxy();
    if (wasLocal && current && current->localId == record.localId)
        return;
    _service->selectLocalProxy(record);
    // From another local proxy the local-proxy reaction reconnects.
    if (!wasLocal && _stateProxy == StateProxy::on)
        shared::spawn(_reconnectSelectedProxy());
}

QCoro::Task<> ProxyStore::_reconnectSelectedProxy()
{
    QPointer<ProxyStore> self(this);
    const quint64 generation = ++_reconnectGeneration;
    co_await disconnectProxy(false);
    if (!self || _isDisposed || generation != _reconnectGeneration)
        co_return;
    if (usesLocalProxy() && _stateProxy == StateProxy::off)
        co_await connectProxy();
}

QCoro::Task<> ProxyStore::selectProtocolAsync(TypeProxyEnum protocol)
{
    QPointer<ProxyStore> self(this);
    const QPointer<ProxyService> service = _service;
    // With a local proxy in use no purchased protocol is chosen from the picker.
    if (!service || !hasSelectedProxy() || usesLocalProxy() || _stateProxy == StateProxy::pending)
        co_return;
    const ProxyModel current = currentProxy();
    if (!current.availableProtocols().contains(protocol) || protocol == _protocols.effectiveProtocol(current))
        co_return;
    service->setSelectedProxy(current.copyWith({.typeProtocol = protocol}));
    if (!co_await service->setTypeProxy(current.id, protocol))
        shared::Log::w(QStringLiteral("The protocol choice of proxy %1 was not stored").arg(current.id), proxyStoreConnectLog);
    if (!self || _isDisposed || _stateProxy != StateProxy::on)
        co_return;
    const quint64 switchGeneration = _outboundSwitchGeneration + 1;
    const bool switched = co_await _applyOutboundForCurrentProxy(true, true);
    // A later switch owns the outcome.
    if (!self || _isDisposed || switched || !service || switchGeneration != _outboundSwitchGeneration)
        co_return;
    // The traffic still goes through the protocol in use: the picker and the stored choice say so.
    const ProxyModel restored = _restoreProxyInEffect(current);
    if (restored.id == current.id && restored.typeProtocol != TypeProxyEnum::none && restored.typeProtocol != protocol
        && !co_await service->setTypeProxy(restored.id, restored.typeProtocol))
        shared::Log::w(QStringLiteral("The protocol in use by proxy %1 was not stored again").arg(restored.id),
                       proxyStoreConnectLog);
}

QCoro::Task<bool> ProxyStore::selectProxyProtocolAsync(ProxyModel proxy, TypeProxyEnum protocol)
{
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return false;
    co_return co_await service->selectProtocol(proxy, protocol);
}

QCoro::Task<bool> ProxyStore::selectProxiesProtocolAsync(ProxyList proxies, TypeProxyEnum protocol)
{
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return false;
    co_return co_await service->selectProtocols(proxies, protocol);
}

void ProxyStore::deleteLocalProxy(const LocalProxyModel &proxy)
{
    auto run = [](QPointer<ProxyStore> self, LocalProxyModel target) -> QCoro::Task<> {
        if (!self)
            co_return;
        // Only a VPN that runs through this very proxy goes down with it.
        const auto current = self->currentLocalProxy();
        const bool inUse = self->usesLocalProxy() && current && current->localId == target.localId;
        if (inUse && self->_stateProxy == StateProxy::on) {
            co_await self->disconnectProxy(true);
            if (!self)
                co_return;
        }
        const QPointer<ProxyService> service = self->_service;
        if (!service)
            co_return;
        try {
            co_await service->deleteLocalProxy(target.localId);
        } catch (const std::exception &error) {
            shared::Log::e(QStringLiteral("The local proxy was not deleted: %1").arg(QString::fromUtf8(error.what())),
                           proxyStoreConnectLog);
        }
    };
    shared::spawn(run(QPointer<ProxyStore>(this), proxy));
}

// --- the actions started without waiting ------------------------------------------------

void ProxyStore::onTapMainButton()
{
    shared::spawn(onTapMainButtonAsync());
}

void ProxyStore::selectCurrentProxy(const ProxyModel &proxy)
{
    shared::spawn(selectCurrentProxyAsync(proxy));
}

void ProxyStore::selectProtocol(TypeProxyEnum protocol)
{
    shared::spawn(selectProtocolAsync(protocol));
}

void ProxyStore::selectProxyProtocol(const ProxyModel &proxy, TypeProxyEnum protocol)
{
    shared::spawn(selectProxyProtocolAsync(proxy, protocol));
}

void ProxyStore::testCurrentCountryLatency()
{
    shared::spawn(testCurrentCountryLatencyAsync());
}

} // namespace tervane::app
