#pragma once

#include "domain/entities/proxy_model.h"
#include "tessel_singbox_client/parser/share_codec.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tervane::app {

// HTTP and SOCKS5 share links of a proxy, tagged with the proxy's outbound tag.
class ProxyShareLinks {
public:
    // Nothing unless the proxy has an HTTP port and both credentials.
    [[nodiscard]] static std::optional<QString> http(const domain::ProxyModel &proxy);
    [[nodiscard]] static std::optional<QString> socks5(const domain::ProxyModel &proxy);
    // Links without user info, for a proxy that admits clients by their address (no user name and
    // no password, a port above 0); nothing otherwise.
    [[nodiscard]] static std::optional<QString> httpWithoutCredentials(const domain::ProxyModel &proxy);
    [[nodiscard]] static std::optional<QString> socks5WithoutCredentials(const domain::ProxyModel &proxy);
    // The links of http() and socks5() already taken apart, as the share codec reads them back:
    // only for a proxy whose credentials need no escaping, whose address is an IPv4 address or a
    // host name and whose port is valid. Nothing otherwise, and then only the text is exact.
    [[nodiscard]] static std::optional<tessel::singbox::ShareUri> httpParts(const domain::ProxyModel &proxy);
    [[nodiscard]] static std::optional<tessel::singbox::ShareUri> socks5Parts(const domain::ProxyModel &proxy);
};

// The host clients connect to: the internal address of an IPv6 proxy that has one, else its address.
[[nodiscard]] QString proxyConnectHost(const domain::ProxyModel &proxy);
// The connect hosts that are IP addresses, as "/32" or "/128" ranges, first seen first, no repeats.
[[nodiscard]] QStringList proxyConnectHostCidrs(const QList<domain::ProxyModel> &proxies);
// The host the proxy checker shows and probes: the internal address when there is one.
[[nodiscard]] QString proxyDisplayOrCheckHost(const domain::ProxyModel &proxy);

enum class IpKind { none, v4, v6 };
// Whether a text is an IPv4 address (four decimal parts) or an IPv6 address.
[[nodiscard]] IpKind ipKindOf(const QString &host);

} // namespace tervane::app
