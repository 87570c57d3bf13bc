/*
 * Decides which protocol a purchased proxy is used with and which copy of the proxy goes into the
 * configuration. The default protocol feeds both protocol choices, and outboundTag builds on
 * effectiveProtocol so that the tag matches the protocol in use. Nothing is changed here: results
 * are returned as copies.
 */
#include "app/logic/proxy/proxy_protocol_rules.h"

#include "app/logic/proxy/proxy_service.h"
#include "app/logic/settings/settings_service.h"
#include "vpn/singbox/singbox_config_builder.h"

#include <algorithm>

namespace tervane::app {

using domain::ProxyModel;
using shared::TypeProxyEnum;

ProxyProtocolRules::ProxyProtocolRules(ProxyService *service, SettingsService *settings,
                                       std::function<TypeProxyEnum()> defaultProtocol)
    : _service(service)
    , _settings(settings)
    , _defaultProtocolSource(std::move(defaultProtocol))
{
}

TypeProxyEnum ProxyProtocolRules::defaultProtocol() const
{
    // The settings win over the callback, which is asked only when there are no settings; with
    // neither, HTTP is used.
    if (_settings)
        return _settings->typeProxy();
    return _defaultProtocolSource ? _defaultProtocolSource() : TypeProxyEnum::http;
}

TypeProxyEnum ProxyProtocolRules::effectiveProtocol(const ProxyModel &proxy) const
{
    const auto offered = proxy.availableProtocols();
    const TypeProxyEnum fallback = defaultProtocol();
    if (offered.isEmpty())
        return fallback;
    // The proxy's own choice comes first, then the default, then the first protocol offered. A
    // proxy that offers A and B, has none chosen and meets a default of C gets A.
    if (proxy.typeProtocol != TypeProxyEnum::none && offered.contains(proxy.typeProtocol))
        return proxy.typeProtocol;
    if (offered.contains(fallback))
        return fallback;
    return offered.first();
}

TypeProxyEnum ProxyProtocolRules::protocolForProxy(const ProxyModel &proxy) const
{
    return ProxyService::resolveProtocol(proxy, defaultProtocol());
}

ProxyModel ProxyProtocolRules::cached(const ProxyModel &proxy) const
{
    if (_service) {
        for (const auto &item : _service->proxyList()) {
            if (item.id == proxy.id)
                return item;
        }
    }
    return proxy;
}

ProxyModel ProxyProtocolRules::withChosenProtocol(const ProxyModel &proxy) const
{
    // Other fields come from the service's list when it has the proxy, but the protocol stays the
    // one the caller passed in, since the listed copy may hold another.
    return cached(proxy).copyWith({.typeProtocol = proxy.typeProtocol});
}

QString ProxyProtocolRules::outboundTag(const ProxyModel &proxy) const
{
    return SingboxConfigBuilder::outboundTag(proxy, effectiveProtocol(proxy));
}

ProxyProtocolRules::ProxyList ProxyProtocolRules::proxiesForConfig(const ProxyList &active, const ProxyModel &proxy)
{
    // Matching is by id, so a listed proxy is not added twice, and the listed copy is used even if
    // the one passed in differs. An unlisted proxy goes last, in a copy of the list.
    const bool listed = std::any_of(active.cbegin(), active.cend(),
                                    [&proxy](const ProxyModel &item) { return item.id == proxy.id; });
    if (listed)
        return active;
    ProxyList extended = active;
    extended.append(proxy);
    return extended;
}

} // namespace tervane::app
