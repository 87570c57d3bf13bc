/*
 * Decides which proxy a connect goes through and builds the core's configuration for it. The local
 * and the purchased road each fill a Choice with the proxy, its protocol, the proxies to configure
 * and the traffic key; the purchased one adds share links. config then turns that Choice into text
 * without asking the service for more. Both roads ask stillWanted after their waits, and an
 * overtaken one returns neither value nor failure, so the caller must check that it still owns the
 * state before reading the outcome.
 */
#include "app/logic/proxy/proxy_connect_choice.h"

#include "app/logic/proxy/proxy_protocol_rules.h"
#include "app/logic/proxy/proxy_service.h"
#include "shared/async/await_all.h"
#include "shared/l10n/localization.h"
#include "shared/logging/log.h"
#include "tessel_singbox_client/parser/share_models.h"
#include "tessel_singbox_client/platform/desktop/daemon_message_limit.h"
#include "vpn/singbox/share_link_extractor.h"
#include "vpn/singbox/singbox_config_builder.h"
#include "vpn/traffic/proxy_traffic_key.h"

#include <QUrl>

#include <algorithm>

namespace tervane::app {

using domain::LocalProxyModel;
using domain::ProxyModel;
using shared::TypeProxyEnum;

namespace {

const QString proxyConnectChoiceLog = QStringLiteral("ProxyStore");

// The outbound tag a share link carries after "#", percent-decoded.
QString linkTag(const QString &link)
{
    // The last "#" counts, and decoding comes after the cut: a link ending in "#vless%2D12" gives
    // "vless-12". A link without "#" gives an empty tag.
    const qsizetype hash = link.lastIndexOf(QLatin1Char('#'));
    return hash < 0 ? QString() : QUrl::fromPercentEncoding(link.mid(hash + 1).toUtf8());
}

} // namespace

QString ProxyConnectChoice::Choice::key() const
{
    // The prefix keeps the two kinds of id apart: local proxy 7 is "local:7", purchased proxy 7 is
    // "remote:7".
    return local ? QStringLiteral("local:") + QString::number(localId)
                 : QStringLiteral("remote:") + QString::number(proxy.id);
}

QString ProxyConnectChoice::Choice::connectTag() const
{
    // Built by the same function that tags the links in fetchTaggedShareLink, so purchased can
    // find this proxy's link by comparing tags. Changing the tag in one place only would make that
    // search fail.
    return SingboxConfigBuilder::outboundTag(proxy, protocol);
}

QList<qint64> ProxyConnectChoice::Choice::configuredIds() const
{
    QList<qint64> ids;
    for (const auto &configured : configProxies)
        ids << configured.id;
    return ids;
}

ProxyConnectChoice::ProxyConnectChoice(ProxyService *service, const ProxyProtocolRules &protocols,
                                       shared::LocalizationService *localization)
    : _service(service)
    , _protocols(protocols)
    , _localization(localization)
{
}

QString ProxyConnectChoice::localized(const QString &russian, const QString &english) const
{
    return (_localization ? _localization->localizations() : shared::AppLocalizations()).pick(russian, english);
}

QCoro::Task<ProxyConnectChoice::Outcome<ProxyConnectChoice::Choice>> ProxyConnectChoice::local(
    LocalProxyModel current, std::function<bool()> stillWanted)
{
    const QPointer<ProxyService> service = _service;
    QString password;
    if (current.authenticationMethod != domain::LocalProxyAuthenticationMethod::ipAddress) {
        // Stays empty both when no password is stored and when reading it throws, so the two cases
        // end in the same failure below. A stored password that is an empty string still counts as
        // present.
        std::optional<QString> stored;
        try {
            stored = co_await service->fetchLocalProxyPassword(current.secretId);
        } catch (const std::exception &error) {
            shared::Log::w(QStringLiteral("The local proxy password could not be read: %1")
                               .arg(QString::fromUtf8(error.what())),
                           proxyConnectChoiceLog);
        }
        // A newer connect or a disconnect owns the state now; this one's outcome is not shown.
        if (!stillWanted())
            co_return {};
        // The record stays when its password is lost or cannot be read: the user types it again.
        if (!stored)
            co_return {.failure = localized(
                           QStringLiteral("Пароль этого прокси не сохранён. Откройте прокси, введите пароль и сохраните."),
                           QStringLiteral("This proxy's password is not saved. Open the proxy, enter its password and save."))};
        password = *stored;
    }
    Choice choice{.local = true, .localId = current.localId};
    choice.proxy = ProxyService::mapLocalProxyForConnection(password, current);
    // A proxy that admits clients by address gets no user information, not even a user name
    // kept from credentials it had before.
    if (current.authenticationMethod == domain::LocalProxyAuthenticationMethod::ipAddress)
        choice.proxy.username.clear();
    // A local proxy speaks its own protocol; without credentials it offers none, and the default
    // one could name a protocol its port does not speak.
    choice.protocol = choice.proxy.typeProtocol;
    // A local proxy is configured alone, and links stays empty: nothing of the account goes into
    // its configuration.
    choice.configProxies = {choice.proxy};
    choice.trafficKey = ProxyTrafficKey::guest(current.localId);
    co_return {.value = std::move(choice)};
}

QCoro::Task<ProxyConnectChoice::Outcome<ProxyConnectChoice::Choice>> ProxyConnectChoice::purchased(
    ProxyModel current, std::function<bool()> stillWanted)
{
    const QPointer<ProxyService> service = _service;
    // The whole list is needed, not just the current proxy, because the configuration holds the
    // account's other active proxies too. An empty list ends the connect even though a proxy is
    // selected.
    const ProxyList active = co_await fetchAllActiveProxies();
    if (!stillWanted())
        co_return {};
    if (active.isEmpty())
        co_return {.failure = localized(QStringLiteral("Нет доступных прокси"), QStringLiteral("No proxies available"))};
    Choice choice{.proxy = _protocols.withChosenProtocol(current)};
    choice.protocol = _protocols.effectiveProtocol(choice.proxy);
    if (choice.protocol == TypeProxyEnum::none)
        co_return {.failure = localized(QStringLiteral("У этого прокси нет доступного протокола"),
                                        QStringLiteral("No available protocol for this proxy"))};
    // Entered only when the rules settle on another protocol than the proxy carries. The selection
    // changes at once, before the wait; if storing the protocol fails, that is only logged and the
    // connect goes on with it.
    if (choice.protocol != choice.proxy.typeProtocol) {
        choice.proxy = choice.proxy.copyWith({.typeProtocol = choice.protocol});
        service->setSelectedProxy(choice.proxy);
        // The new choice is stored before the configuration is built.
        if (!co_await service->setTypeProxy(choice.proxy.id, choice.protocol))
            shared::Log::w(QStringLiteral("The protocol used for proxy %1 was not stored").arg(choice.proxy.id),
                           proxyConnectChoiceLog);
        if (!stillWanted())
            co_return {};
    }
    // The list was fetched before the protocol could change above, so its entry for this proxy may
    // still name the old one; the chosen proxy is therefore passed beside it.
    choice.configProxies = ProxyProtocolRules::proxiesForConfig(active, choice.proxy);
    choice.links = co_await fetchEnabledProtocolLinks(choice.configProxies);
    if (!stillWanted())
        co_return {};
    // Only these two protocols depend on a share link. fetchEnabledProtocolLinks drops a link it
    // could not get without reporting it, so its absence has to be noticed here, before the core
    // is told to select an outbound that has no link behind it.
    if (choice.protocol == TypeProxyEnum::vless || choice.protocol == TypeProxyEnum::shadowsocks) {
        const QString tag = choice.connectTag();
        // The tag is compared whole: "vless-12" must not pass for "ss-12" or "vless-2".
        const bool activated = std::any_of(choice.links.cbegin(), choice.links.cend(),
                                           [&tag](const QString &link) { return linkTag(link) == tag; });
        if (!activated)
            co_return {.failure = localized(QStringLiteral("Не удалось включить протокол прокси"),
                                            QStringLiteral("Failed to activate proxy protocol"))};
    }
    choice.trafficKey = ProxyTrafficKey::remote(choice.proxy.id);
    co_return {.value = std::move(choice)};
}

ProxyConnectChoice::Outcome<QString> ProxyConnectChoice::config(const Choice &choice) const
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
                       proxyConnectChoiceLog);
        return {.failure = localized(QStringLiteral("Не удалось прочитать настройки подключения прокси"),
                                     QStringLiteral("The proxy's connection settings could not be read"))};
    } catch (const std::exception &error) {
        // Not a link problem: the attempt still ends, with the general text.
        shared::Log::e(QStringLiteral("Building the VPN configuration failed: %1").arg(QString::fromUtf8(error.what())),
                       proxyConnectChoiceLog);
        return {.failure = localized(QStringLiteral("Не удалось подключиться"), QStringLiteral("Connection failed"))};
    }
    // Reached without a value only when the builder returned none, which means too large; both
    // exceptions have already returned their own texts.
    if (config)
        return {.value = std::move(config)};
    // Counts the configured proxies, which also picks the English word: 1 gives "1 proxy", 40
    // gives "40 proxies". The Russian text uses the number alone.
    const qsizetype size = choice.configProxies.size();
    const QString count = QString::number(size);
    return {.failure = localized(
                QStringLiteral("Слишком большая конфигурация VPN: в аккаунте %1 прокси, это больше, чем служба VPN "
                               "принимает за одно подключение")
                    .arg(count),
                QStringLiteral("The VPN configuration is too large: the account has %1 %2, more than the VPN service "
                               "takes in one connection")
                    .arg(count, size == 1 ? QStringLiteral("proxy") : QStringLiteral("proxies")))};
}

QCoro::Task<ProxyConnectChoice::ProxyList> ProxyConnectChoice::fetchAllActiveProxies()
{
    const QPointer<ProxyService> service = _service;
    ProxyList all;
    int offset = 0;
    // The service is checked again before each page; if it goes away during a wait, the pages
    // gathered so far are returned.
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
        // A short page is the last one. With 250 proxies the offsets 0, 100 and 200 are asked and
        // the third page, of 50, ends the loop; with exactly 200 the third page comes back empty
        // and ends it above. This number, the limit and the offset step must stay equal, or
        // proxies are skipped or the loop stops early.
        if (page.size() < 100)
            break;
        offset += 100;
    }
    co_return all;
}

QCoro::Task<QStringList> ProxyConnectChoice::fetchEnabledProtocolLinks(ProxyList proxies)
{
    // A QCoro task starts running when it is called, so the requests are under way together and
    // the wait below is for all of them, not for one after another. A proxy with both protocols
    // enabled adds two.
    std::vector<QCoro::Task<std::optional<QString>>> requests;
    for (const auto &proxy : proxies) {
        if (proxy.vlessEnabled)
            requests.push_back(fetchTaggedShareLink(proxy, TypeProxyEnum::vless));
        if (proxy.shadowsocksEnabled)
            requests.push_back(fetchTaggedShareLink(proxy, TypeProxyEnum::shadowsocks));
    }
    if (requests.empty())
        co_return QStringList{};
    const auto answers = co_await shared::awaitAll(std::move(requests));
    QStringList links;
    for (const auto &answer : answers) {
        // One link that could not be fetched does not fail the others; it is just left out.
        if (answer)
            links << *answer;
    }
    co_return links;
}

QCoro::Task<std::optional<QString>> ProxyConnectChoice::fetchTaggedShareLink(ProxyModel proxy, TypeProxyEnum protocol)
{
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return std::nullopt;
    // Asked even though the proxy is already marked as enabled, because the share link is read
    // from this answer.
    const auto answer = co_await service->enableProtocol(proxy.id, protocol);
    if (!answer)
        co_return std::nullopt;
    const auto link = ShareLinkExtractor::extractShareLink(*answer);
    if (!link)
        co_return std::nullopt;
    // The link gets the tag built from this proxy and protocol, so the later comparison does not
    // depend on the name it arrived with.
    co_return ShareLinkExtractor::withOutboundTag(*link, SingboxConfigBuilder::outboundTag(proxy, protocol));
}

} // namespace tervane::app
