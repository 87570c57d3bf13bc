/*
 * Writes HTTP and SOCKS5 share links for purchased proxies and works out which host a client dials
 * for each. The public link methods check that the proxy qualifies, then hand over to link() for
 * text or parts() for the same link as separate fields. Both take the host from proxyConnectHost()
 * and the name from SingboxConfigBuilder::outboundTag(), so a link and its parts describe the same
 * outbound. The host helpers sort addresses from host names through ipKindOf(), which the
 * configuration builder relies on for its bypass and DNS rules. Nothing here keeps state between
 * calls.
 */
#include "vpn/singbox/proxy_share_links.h"

#include "tessel_singbox_client/parser/share_codec.h"
#include "vpn/singbox/singbox_config_builder.h"

#include <QHostAddress>
#include <QSet>

#include <charconv>

namespace tervane::app {

namespace {

using shared::TypeProxyEnum;

// "scheme://[user:password@]host:port#tag", built in one string: the configuration of a large
// account makes thousands of these.
QString link(QStringView scheme, const domain::ProxyModel &proxy, qint64 port, TypeProxyEnum type,
             bool withCredentials)
{
    using tessel::singbox::appendEncodedComponent;
    const QString host = proxyConnectHost(proxy);
    // An IPv6 host needs brackets, or its colons would run into the port: "2001:db8::1" with port
    // 8080 becomes "[2001:db8::1]:8080". A host that already starts with a bracket is left as it
    // is.
    const bool bracketed = host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['));
    const QString tag = SingboxConfigBuilder::outboundTag(proxy, type);
    char portText[24];
    const auto portEnd = std::to_chars(portText, portText + sizeof portText, port).ptr;

    QString text;
    // The 32 covers the separators, the brackets and the longest port text. Escaped characters
    // take more than one unit each, so the string may still grow.
    text.reserve(scheme.size() + host.size() + tag.size() + 32
                 + (withCredentials ? proxy.username.size() + proxy.password.size() : 0));
    text.append(scheme);
    text.append(u"://");
    if (withCredentials) {
        appendEncodedComponent(text, proxy.username);
        text.append(QLatin1Char(':'));
        appendEncodedComponent(text, proxy.password);
        text.append(QLatin1Char('@'));
    }
    if (bracketed)
        text.append(QLatin1Char('['));
    text.append(host);
    if (bracketed)
        text.append(QLatin1Char(']'));
    text.append(QLatin1Char(':'));
    text.append(QLatin1String(portText, portEnd - portText));
    text.append(QLatin1Char('#'));
    appendEncodedComponent(text, tag);
    return text;
}

// Letters, digits, "-" and "." (and "_" and "~" outside host names): texts a link carries
// unescaped and the share codec reads back unchanged.
bool isPlain(const QString &text, bool hostName)
{
    // An empty text is refused, so a proxy lacking a user name, password or host yields no parts.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
                           || u == u'-' || u == u'.' || (!hostName && (u == u'_' || u == u'~'));
        if (!plain)
            return false;
    }
    return true;
}

// Fills in the fields that link() would write as text. An IPv6 host fails isPlain() because of its
// colons, so such a proxy gets nothing here and the caller has to use the text form.
std::optional<tessel::singbox::ShareUri> parts(const QString &scheme, const domain::ProxyModel &proxy, qint64 port,
                                               TypeProxyEnum type)
{
    QString host = proxyConnectHost(proxy);
    // The range check also makes the narrowing to int below lossless. A user name such as "a@b" is
    // refused because its "@" would be escaped in the text.
    if (port < 1 || port > 65535 || !isPlain(proxy.username, false) || !isPlain(proxy.password, false)
        || !isPlain(host, true)) {
        return std::nullopt;
    }
    tessel::singbox::ShareUri uri;
    uri.scheme = scheme;
    uri.setCredentials(proxy.username, proxy.password);
    uri.host = std::move(host);
    uri.port = int(port);
    uri.name = SingboxConfigBuilder::outboundTag(proxy, type);
    return uri;
}

bool admitsByAddress(const domain::ProxyModel &proxy)
{
    // Both must be empty: a proxy with just one of the two gets no link without credentials.
    return proxy.username.isEmpty() && proxy.password.isEmpty();
}

} // namespace

std::optional<QString> ProxyShareLinks::http(const domain::ProxyModel &proxy)
{
    if (!proxy.hasHttp())
        return std::nullopt;
    return link(u"http", proxy, proxy.portHttp, TypeProxyEnum::http, true);
}

std::optional<QString> ProxyShareLinks::socks5(const domain::ProxyModel &proxy)
{
    if (!proxy.hasSocks5())
        return std::nullopt;
    return link(u"socks5", proxy, proxy.portSocks5, TypeProxyEnum::socks, true);
}

std::optional<QString> ProxyShareLinks::httpWithoutCredentials(const domain::ProxyModel &proxy)
{
    if (proxy.portHttp <= 0 || !admitsByAddress(proxy))
        return std::nullopt;
    return link(u"http", proxy, proxy.portHttp, TypeProxyEnum::http, false);
}

std::optional<QString> ProxyShareLinks::socks5WithoutCredentials(const domain::ProxyModel &proxy)
{
    if (proxy.portSocks5 <= 0 || !admitsByAddress(proxy))
        return std::nullopt;
    return link(u"socks5", proxy, proxy.portSocks5, TypeProxyEnum::socks, false);
}

std::optional<tessel::singbox::ShareUri> ProxyShareLinks::httpParts(const domain::ProxyModel &proxy)
{
    if (!proxy.hasHttp())
        return std::nullopt;
    return parts(QStringLiteral("http"), proxy, proxy.portHttp, TypeProxyEnum::http);
}

std::optional<tessel::singbox::ShareUri> ProxyShareLinks::socks5Parts(const domain::ProxyModel &proxy)
{
    if (!proxy.hasSocks5())
        return std::nullopt;
    return parts(QStringLiteral("socks5"), proxy, proxy.portSocks5, TypeProxyEnum::socks);
}

QString proxyConnectHost(const domain::ProxyModel &proxy)
{
    // An IPv6 proxy without an internal address falls back to its ordinary one.
    if (proxy.ipVersion == shared::IpVersion::six && !proxy.internalIp.isEmpty())
        return proxy.internalIp;
    return proxy.ip;
}

QStringList proxyConnectHostCidrs(const QList<domain::ProxyModel> &proxies)
{
    QStringList cidrs;
    QSet<QString> seen;
    seen.reserve(proxies.size());
    for (const domain::ProxyModel &proxy : proxies) {
        const QString host = proxyConnectHost(proxy);
        QString cidr;
        switch (ipKindOf(host)) {
        case IpKind::v4:
            cidr = host + QStringLiteral("/32");
            break;
        case IpKind::v6:
            cidr = host + QStringLiteral("/128");
            break;
        case IpKind::none:
            // Continues the loop over the proxies, not just the switch: a host name has no range
            // to add.
            continue;
        }
        // Repeats are found by text, so two spellings of one IPv6 address would both stay.
        if (!seen.contains(cidr)) {
            seen.insert(cidr);
            cidrs.append(cidr);
        }
    }
    return cidrs;
}

QString proxyDisplayOrCheckHost(const domain::ProxyModel &proxy)
{
    // Unlike proxyConnectHost(), this ignores the IP version, so the two can differ for an IPv4
    // proxy that has an internal address.
    return proxy.internalIp.isEmpty() ? proxy.ip : proxy.internalIp;
}

IpKind ipKindOf(const QString &host)
{
    if (tessel::singbox::isIpv4Literal(host))
        return IpKind::v4;
    // Without a colon the text cannot be IPv6, which spares host names the full address parse.
    if (!host.contains(QLatin1Char(':')))
        return IpKind::none;
    const QHostAddress address(host);
    return address.protocol() == QAbstractSocket::IPv6Protocol ? IpKind::v6 : IpKind::none;
}

} // namespace tervane::app
