#pragma once

#include "domain/entities/proxy_model.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

namespace tervane::app {

class ProxyService;
class SettingsService;

// Which protocol a purchased proxy is used with, and which outbound of the core that names: the
// user's default protocol, the proxy's own choice, and what the proxy offers.
class ProxyProtocolRules {
public:
    using ProxyList = QList<domain::ProxyModel>;

    // The default is the settings' typeProxy; without settings `defaultProtocol` gives it (http
    // when that is empty too).
    ProxyProtocolRules(ProxyService *service, SettingsService *settings,
                       std::function<shared::TypeProxyEnum()> defaultProtocol);

    [[nodiscard]] shared::TypeProxyEnum defaultProtocol() const;
    // The proxy's own choice when it offers it, else the default when offered, else the first
    // offered; the default when it offers none.
    [[nodiscard]] shared::TypeProxyEnum effectiveProtocol(const domain::ProxyModel &proxy) const;
    // The protocol a proxy's row and detail show it with.
    [[nodiscard]] shared::TypeProxyEnum protocolForProxy(const domain::ProxyModel &proxy) const;
    // The cached copy of the proxy (fresher than a caller's) with the protocol the caller chose:
    // the cached copy may not carry a choice just made.
    [[nodiscard]] domain::ProxyModel withChosenProtocol(const domain::ProxyModel &proxy) const;
    // The cached copy of the proxy, or the proxy itself when the list lacks it.
    [[nodiscard]] domain::ProxyModel cached(const domain::ProxyModel &proxy) const;
    // The outbound of the core that carries the proxy with the protocol in effect.
    [[nodiscard]] QString outboundTag(const domain::ProxyModel &proxy) const;
    // The proxies a configuration holds: the active ones, and the chosen one when they lack it.
    [[nodiscard]] static ProxyList proxiesForConfig(const ProxyList &active, const domain::ProxyModel &proxy);

private:
    QPointer<ProxyService> _service;
    QPointer<SettingsService> _settings;
    std::function<shared::TypeProxyEnum()> _defaultProtocolSource;
};

} // namespace tervane::app
