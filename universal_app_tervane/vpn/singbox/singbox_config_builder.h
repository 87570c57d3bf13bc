#pragma once

#include "domain/entities/proxy_model.h"
#include "shared/json/json.h"
#include "shared/l10n/localization.h"
#include "tessel_singbox_client/parser/share_models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tervane::app {

// Turns the selected proxy, the account's other proxies and the server's share links into the one
// configuration document the VPN core receives on connect. Stateless.
class SingboxConfigBuilder {
public:
    // The configuration as JSON text (indent 2). `proxies` are all active purchased proxies (the
    // selected one among them), or a local proxy alone; `shareLinks` the tagged VLESS and
    // Shadowsocks links. Throws tessel::singbox::ShareParseException, whose message (masked) names
    // the technical reason, for the log.
    [[nodiscard]] static QString buildConfig(shared::TypeProxyEnum type, const domain::ProxyModel &selected,
                                             const QStringList &shareLinks, const QList<domain::ProxyModel> &proxies,
                                             const shared::AppLocalizations &l10n = shared::AppLocalizations());
    // The same document as text of at most `maxUtf8Bytes` bytes of UTF-8: indented while that
    // fits, else compact; none when even the compact text is larger. Throws as buildConfig.
    [[nodiscard]] static std::optional<QString> buildConfigWithin(std::int64_t maxUtf8Bytes, shared::TypeProxyEnum type,
                                                                  const domain::ProxyModel &selected,
                                                                  const QStringList &shareLinks,
                                                                  const QList<domain::ProxyModel> &proxies,
                                                                  const shared::AppLocalizations &l10n
                                                                  = shared::AppLocalizations());

    // "http-", "socks-", "ss-" or "vless-" followed by the proxy id; http for none.
    [[nodiscard]] static QString outboundTag(const domain::ProxyModel &proxy, shared::TypeProxyEnum type);
    // "latency-" followed by the trimmed, lower-case country id, or "unknown".
    [[nodiscard]] static QString latencyGroupTag(const QString &countryId);
    [[nodiscard]] static bool usesIpv6Exit(const domain::ProxyModel &proxy);
    // The selected link first, then every proxy's HTTP and SOCKS5 links, then the share links; no repeats.
    [[nodiscard]] static QStringList collectShareLinks(shared::TypeProxyEnum type, const domain::ProxyModel &selected,
                                                       const QStringList &shareLinks,
                                                       const QList<domain::ProxyModel> &proxies);
    [[nodiscard]] static shared::Json buildDns(const QStringList &directDomains);
    // The profile the share parser assembles from collectShareLinks' links. parseShareLinks joins
    // and reads their texts; parseShareInput gives the same profile without writing and reading
    // back the purchased proxies' own links where it can.
    // The parser's warnings are added to `warnings` when one is given.
    [[nodiscard]] static shared::Json parseShareInput(shared::TypeProxyEnum type, const domain::ProxyModel &selected,
                                                      const QStringList &shareLinks,
                                                      const QList<domain::ProxyModel> &proxies,
                                                      tessel::singbox::ShareWarnings *warnings = nullptr);
    [[nodiscard]] static shared::Json parseShareLinks(shared::TypeProxyEnum type, const domain::ProxyModel &selected,
                                                      const QStringList &shareLinks,
                                                      const QList<domain::ProxyModel> &proxies,
                                                      tessel::singbox::ShareWarnings *warnings = nullptr);

private:
    [[nodiscard]] static shared::Json buildDocument(shared::TypeProxyEnum type, const domain::ProxyModel &selected,
                                                    const QStringList &shareLinks,
                                                    const QList<domain::ProxyModel> &proxies,
                                                    const shared::AppLocalizations &l10n);
};

} // namespace tervane::app
