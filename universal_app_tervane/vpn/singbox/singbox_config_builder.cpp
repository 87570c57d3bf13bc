/*
 * Turns the selected proxy, the server's share links and the purchased proxies into a sing-box
 * configuration. The links are gathered with the selected one first and parsed into a profile,
 * whose DNS, route, tunnel and outbound sections are then rewritten in place. Outbound tags tie
 * the steps together: they name links, fill the country groups and pick the default of the "proxy"
 * selector. The edits depend on their order, since the bypass ranges are stored in the route rules
 * and read back before those rules are replaced. The finished document is returned as it is or
 * written as text, optionally within a byte limit.
 */
#include "vpn/singbox/singbox_config_builder.h"

#include "shared/l10n/localization.h"
#include "shared/logging/log.h"
#include "tessel_singbox_client/parser/set_helpers.h"
#include "tessel_singbox_client/parser/share_codec.h"
#include "tessel_singbox_client/parser/share_parser.h"
#include "vpn/singbox/pretty_json.h"
#include "vpn/singbox/proxy_share_links.h"

#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tervane::app {

namespace {

using shared::Json;
using tessel::singbox::bytesOf;
using tessel::singbox::findMember;
using tessel::singbox::insertNew;
using shared::TypeProxyEnum;

const QString builderLog = QStringLiteral("SingboxConfigBuilder");

// The resolver that answers the tunnel's DNS queries through the proxy, and the one that resolves
// the proxies' own host names directly.
constexpr const char *kProxyDnsHost = "dns.google";
// An address, not a name: this server resolves the other resolver's host name, so it must not need
// resolving itself.
constexpr const char *kDirectDnsAddress = "1.1.1.1";

// The bytes the text takes in UTF-8, without writing it.
std::int64_t utf8Length(const QString &text)
{
    // Examples: "a" counts 1, U+00E9 counts 2, U+20AC counts 3, and a surrogate pair such as
    // U+1F600 counts 4.
    std::int64_t bytes = 0;
    const qsizetype size = text.size();
    const QChar *units = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i].unicode();
        if (unit < 0x80) {
            bytes += 1;
        } else if (unit < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && units[i + 1].isLowSurrogate()) {
            bytes += 4;
            // Steps over the low half of the pair, which would otherwise be counted again as a
            // lone surrogate of 3 bytes.
            ++i;
        } else {
            // The rest, and a lone surrogate at its widest.
            bytes += 3;
        }
    }
    return bytes;
}

// Whether the object's member is the string `text`; no copy of the member.
bool memberIs(const Json &object, std::string_view key, std::string_view text)
{
    // get_ref throws when the value is not an object, so callers test is_object() first.
    const auto &members = object.get_ref<const Json::object_t &>();
    const auto found = findMember(members, key);
    return found != members.end() && found->second.is_string()
           && found->second.get_ref<const std::string &>() == text;
}

void eraseMember(Json &object, std::string_view key)
{
    auto &members = object.get_ref<Json::object_t &>();
    if (const auto found = findMember(members, key); found != members.end())
        members.erase(found);
}

Json stringList(const QStringList &texts)
{
    Json list = Json::array();
    for (const QString &text : texts)
        list.push_back(text.toStdString());
    return list;
}

// Gives the link that can be written from the proxy's own data. Shadowsocks and VLESS have none
// and depend on a link from the server; "none" is treated as HTTP.
std::optional<QString> classicLinkFor(const domain::ProxyModel &proxy, TypeProxyEnum type)
{
    switch (type) {
    case TypeProxyEnum::shadowsocks:
    case TypeProxyEnum::vless:
        return std::nullopt;
    case TypeProxyEnum::socks:
        // A proxy that admits clients by address has no credentials to put in its link.
        if (auto link = ProxyShareLinks::socks5(proxy))
            return link;
        return ProxyShareLinks::socks5WithoutCredentials(proxy);
    case TypeProxyEnum::http:
    case TypeProxyEnum::none:
        break;
    }
    if (auto link = ProxyShareLinks::http(proxy))
        return link;
    return ProxyShareLinks::httpWithoutCredentials(proxy);
}

// The server's link of the selected proxy and protocol: the first that carries its tag.
std::optional<QString> selectedServerLink(TypeProxyEnum type, const domain::ProxyModel &selected,
                                          const QStringList &shareLinks)
{
    // The "#" is part of the match because "vless-7" ends with "ss-7": without it, a VLESS link
    // could be taken for the Shadowsocks link of the same proxy.
    const QString suffix = QLatin1Char('#') + SingboxConfigBuilder::outboundTag(selected, type);
    for (const QString &link : shareLinks) {
        if (link.endsWith(suffix))
            return link;
    }
    return std::nullopt;
}

// Keeps one entry per link, in the same order; a link whose host cannot be read leaves an empty
// text, which directDnsDomains() skips.
QStringList linkHosts(const QStringList &shareLinks)
{
    QStringList hosts;
    hosts.reserve(shareLinks.size());
    for (const QString &link : shareLinks) {
        if (auto host = tessel::singbox::shareLinkHost(link))
            hosts.append(*host);
        else
            hosts.append(QString());
    }
    return hosts;
}

// Sends traffic for the proxies' own addresses out directly, so that connections to a proxy are
// not routed back into it. Changes nothing when there are no addresses or the profile has no route
// object.
void applyProxyBypass(Json &profile, const QList<domain::ProxyModel> &proxies, const QStringList &hosts)
{
    QStringList cidrs = proxyConnectHostCidrs(proxies);
    for (const QString &host : hosts) {
        switch (ipKindOf(host)) {
        case IpKind::v4:
            cidrs.append(host + QStringLiteral("/32"));
            break;
        case IpKind::v6:
            cidrs.append(host + QStringLiteral("/128"));
            break;
        case IpKind::none:
            break;
        }
    }
    const auto route = profile.find("route");
    if (cidrs.isEmpty() || route == profile.end() || !route->is_object())
        return;
    // The bypass rule goes in front of the old ones. takeBypassCidrs() later picks the first
    // direct rule with ranges, and this position makes it find this one.
    Json rules = Json::array();
    rules.push_back({{"ip_cidr", stringList(cidrs)}, {"action", "route"}, {"outbound", "direct"}});
    if (const auto old = route->find("rules"); old != route->end() && old->is_array()) {
        for (Json &rule : *old)
            rules.push_back(std::move(rule));
    }
    (*route)["rules"] = std::move(rules);
}

// Lists the host names among the proxies and links, each once, for direct resolution. Addresses
// are left out because they need no lookup.
QStringList directDnsDomains(const QList<domain::ProxyModel> &proxies, const QStringList &hosts)
{
    QStringList domains;
    QSet<QString> seen;
    const auto add = [&](const QString &host) {
        if (host.isEmpty() || ipKindOf(host) != IpKind::none || seen.contains(host))
            return;
        seen.insert(host);
        domains.append(host);
    };
    for (const domain::ProxyModel &proxy : proxies)
        add(proxyConnectHost(proxy));
    for (const QString &host : hosts)
        add(host);
    return domains;
}

// The bypass rule's CIDRs as texts, taken out of the route rules that are about to be replaced.
Json takeBypassCidrs(Json &profile)
{
    // Returns null when no bypass rule exists, which adaptAssembledProfile() reads as "add none".
    const auto route = profile.find("route");
    if (route == profile.end() || !route->is_object())
        return nullptr;
    const auto rules = route->find("rules");
    if (rules == route->end() || !rules->is_array())
        return nullptr;
    for (Json &rule : *rules) {
        // The object test comes first because memberIs() throws on anything else.
        if (!rule.is_object() || !memberIs(rule, "outbound", "direct"))
            continue;
        const auto cidrs = rule.find("ip_cidr");
        if (cidrs == rule.end() || !cidrs->is_array() || cidrs->empty())
            continue;
        Json texts = std::move(*cidrs);
        for (Json &cidr : texts) {
            if (!cidr.is_string())
                cidr = tessel::singbox::jsonText(cidr).toStdString();
        }
        return texts;
    }
    return nullptr;
}

std::string tagText(std::string_view prefix, qint64 id)
{
    // Room enough for any qint64: at most 19 digits and a sign. The prefix "socks-" with id 42
    // gives "socks-42".
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, id).ptr;
    std::string text;
    text.reserve(prefix.size() + size_t(end - digits));
    text.append(prefix);
    text.append(digits, end);
    return text;
}

// The outbound tag of a proxy and protocol, as outboundTag writes it.
std::string outboundTagText(const domain::ProxyModel &proxy, TypeProxyEnum type)
{
    switch (type) {
    case TypeProxyEnum::socks:
        return tagText("socks-", proxy.id);
    case TypeProxyEnum::shadowsocks:
        return tagText("ss-", proxy.id);
    case TypeProxyEnum::vless:
        return tagText("vless-", proxy.id);
    case TypeProxyEnum::http:
    case TypeProxyEnum::none:
        break;
    }
    return tagText("http-", proxy.id);
}

// The outbounds' tags as views into their own strings: thousands of outbounds, no copies. The
// texts stay in place while the list of outbounds grows (its values move, their texts do not),
// but an outbound that gains a member may copy its members, so an outbound's tag is taken once
// its edits are done. Texts of non-string tags live in `converted`, whose nodes stay in place.
class OutboundTags {
public:
    explicit OutboundTags(size_t expected) { _tags.reserve(qsizetype(expected)); }

    void add(const Json &outbound)
    {
        const auto tag = outbound.find("tag");
        if (tag == outbound.end())
            return;
        if (tag->is_string()) {
            _tags.insert(bytesOf(tag->get_ref<const std::string &>()));
        } else {
            _converted.push_back(tessel::singbox::jsonText(*tag).toStdString());
            // The view is taken of the stored string, not of a temporary, so it stays valid as
            // long as this object does.
            _tags.insert(bytesOf(_converted.back()));
        }
    }
    [[nodiscard]] bool contains(const std::string &tag) const { return _tags.contains(bytesOf(tag)); }

private:
    std::list<std::string> _converted;
    QSet<QByteArrayView> _tags;
};

// Appends one selector per country, holding the tags of that country's proxies. The first loop
// collects and the second appends; `existing` views strings inside `outbounds`, and it is read
// only before the list starts to grow.
void addCountryLatencyGroups(Json &outbounds, const QList<domain::ProxyModel> &proxies, const OutboundTags &existing)
{
    // Remembers the order in which groups first appear, because the unordered map has none and the
    // output would otherwise vary.
    std::vector<std::string> groupOrder;
    std::unordered_map<std::string, std::vector<std::string>> groups;
    // Most proxies share a handful of countries.
    QHash<QString, std::string> groupOfCountry;
    for (const domain::ProxyModel &proxy : proxies) {
        // A proxy offers at most four protocols.
        QVarLengthArray<std::string, 4> tags;
        for (const TypeProxyEnum protocol : proxy.availableProtocols()) {
            std::string tag = outboundTagText(proxy, protocol);
            // A protocol without an outbound in the profile is left out: sing-box refuses a
            // selector that names an unknown outbound.
            if (existing.contains(tag))
                tags.push_back(std::move(tag));
        }
        if (tags.empty())
            continue;
        // The cache is keyed by the raw country id, while groups are keyed by the finished tag.
        // "DE" and "de" are thus two cache entries that lead to the same group, "latency-de".
        auto country = groupOfCountry.find(proxy.countryId);
        if (country == groupOfCountry.end())
            country = groupOfCountry.insert(proxy.countryId,
                                            SingboxConfigBuilder::latencyGroupTag(proxy.countryId).toStdString());
        auto [found, added] = groups.try_emplace(*country);
        if (added)
            groupOrder.push_back(*country);
        found->second.insert(found->second.end(), std::make_move_iterator(tags.begin()),
                             std::make_move_iterator(tags.end()));
    }
    for (const std::string &group : groupOrder) {
        Json members = Json::array();
        // These views point into the strings of `groups`, which must not change during the inner
        // loop.
        QSet<QByteArrayView> seen;
        seen.reserve(qsizetype(groups[group].size()));
        for (const std::string &tag : groups[group]) {
            // A proxy listed twice contributes its tags twice; the first one is kept.
            if (insertNew(seen, bytesOf(tag)))
                members.push_back(tag);
        }
        if (members.empty())
            continue;
        outbounds.push_back({{"type", "selector"},
                             {"tag", group},
                             {"outbounds", std::move(members)},
                             {"interrupt_exist_connections", false}});
    }
}

// Adjusts one parsed outbound by its type. The argument must be an object, which the loop in
// adaptAssembledProfile() checks before calling.
void adaptOutbound(Json &outbound)
{
    if (memberIs(outbound, "type", "selector")) {
        outbound["interrupt_exist_connections"] = false;
        return;
    }
    eraseMember(outbound, "domain_resolver");
    if (memberIs(outbound, "type", "socks")) {
        eraseMember(outbound, "version");
        // Limits the outbound to TCP, in line with the route rules, which reject UDP that is not
        // DNS or bound for a bypassed address.
        outbound["network"] = "tcp";
    } else if (memberIs(outbound, "type", "shadowsocks")) {
        eraseMember(outbound, "udp_over_tcp");
    }
}

// Replaces the log, DNS and rule sections and edits the tunnel and outbounds in place. Expects
// applyProxyBypass() to have run, since the bypass ranges come from the rules it wrote.
void adaptAssembledProfile(Json &profile, const QList<domain::ProxyModel> &proxies, const QStringList &hosts,
                           bool ipv6Exit)
{
    profile["log"] = {{"level", "debug"}, {"timestamp", true}};
    profile["dns"] = SingboxConfigBuilder::buildDns(directDnsDomains(proxies, hosts));

    // Must come before the route is moved out below; afterwards the ranges could no longer be
    // found in the profile.
    Json bypass = takeBypassCidrs(profile);
    Json route = Json::object();
    // Keeps the other route settings of the parser; a missing or malformed route starts as an
    // empty object.
    if (const auto old = profile.find("route"); old != profile.end() && old->is_object())
        route = std::move(*old);
    route.erase("rule_set");
    route.erase("default_domain_resolver");
    route["auto_detect_interface"] = true;
    route["final"] = "proxy";
    // Rules are tried in order. Sniffing comes first because the "dns" and "quic" rules need the
    // detected protocol, and DNS is hijacked before the UDP rejection, which would otherwise drop
    // queries to port 53.
    Json rules = Json::array({
        {{"action", "sniff"}},
        {{"protocol", "dns"}, {"action", "hijack-dns"}},
        {{"port", {53, 853}}, {"action", "hijack-dns"}},
    });
    // Placed ahead of the rejections, so UDP or IPv6 traffic to a proxy's own address still goes
    // out directly.
    if (!bypass.is_null())
        rules.push_back({{"ip_cidr", std::move(bypass)}, {"action", "route"}, {"outbound", "direct"}});
    rules.push_back({{"protocol", "quic"}, {"action", "reject"}});
    rules.push_back({{"network", "udp"}, {"action", "reject"}});
    // Without an IPv6 exit, IPv6 connections are refused at once instead of being sent to a proxy
    // that cannot carry them on.
    if (!ipv6Exit)
        rules.push_back({{"ip_version", 6}, {"action", "reject"}});
    route["rules"] = std::move(rules);
    profile["route"] = std::move(route);

    if (const auto inbounds = profile.find("inbounds"); inbounds != profile.end() && inbounds->is_array()) {
        for (Json &inbound : *inbounds) {
            if (!inbound.is_object() || !memberIs(inbound, "type", "tun"))
                continue;
            // The tunnel gets an IPv6 address whatever the exit, so IPv6 traffic can enter it and
            // meet the rejection rule above.
            inbound["address"] = {"172.19.0.1/30", "fdfe:dcba:9876::1/126"};
            inbound["strict_route"] = false;
            inbound["stack"] = "gvisor";
            inbound["mtu"] = 1400;
            inbound["endpoint_independent_nat"] = false;
            inbound.erase("platform");
        }
    }
    const auto outbounds = profile.find("outbounds");
    if (outbounds == profile.end() || !outbounds->is_array())
        return;
    // Sized for the parsed outbounds; the country groups are appended after the loop and are
    // neither adapted nor added to the tags.
    OutboundTags tags(outbounds->size());
    for (Json &outbound : *outbounds) {
        if (!outbound.is_object())
            continue;
        adaptOutbound(outbound);
        tags.add(outbound);
    }
    addCountryLatencyGroups(*outbounds, proxies, tags);
}

// Turns off the file in which sing-box remembers the last selected outbound. A remembered choice
// would take precedence over the default that applySelectorDefault() sets. Other experimental
// settings are kept.
void disableSelectedOutboundCache(Json &profile)
{
    Json experimental = Json::object();
    if (const auto old = profile.find("experimental"); old != profile.end() && old->is_object())
        experimental = std::move(*old);
    experimental["cache_file"] = {{"enabled", false}};
    profile["experimental"] = std::move(experimental);
}

// Makes the selected outbound the default of the selector tagged "proxy" and puts it first in its
// list. Country selectors have other tags and are passed over.
void applySelectorDefault(Json &profile, const QString &selectedTag)
{
    const auto outbounds = profile.find("outbounds");
    if (outbounds == profile.end() || !outbounds->is_array())
        return;
    const std::string selected = selectedTag.toStdString();
    for (Json &outbound : *outbounds) {
        if (!outbound.is_object() || !memberIs(outbound, "type", "selector") || !memberIs(outbound, "tag", "proxy"))
            continue;
        Json members = Json::array();
        if (const auto given = outbound.find("outbounds"); given != outbound.end() && given->is_array())
            members = std::move(*given);
        auto &list = members.get_ref<Json::array_t &>();
        // Every member as text; the selected tag moves to the front, once.
        for (Json &member : list) {
            if (!member.is_string())
                member = tessel::singbox::jsonText(member).toStdString();
        }
        // Reads members as strings without checking, which holds because the loop above has
        // converted the rest.
        const auto same = [&selected](const Json &member) { return member.get_ref<const std::string &>() == selected; };
        // The rotation keeps the order of the others: with c selected, a, b, c, d becomes c, a, b,
        // d. A tag that is not in the list is inserted at the front.
        if (const auto found = std::find_if(list.begin(), list.end(), same); found != list.end())
            std::rotate(list.begin(), found, found + 1);
        else
            list.insert(list.begin(), Json(selected));
        outbound["default"] = selected;
        outbound["outbounds"] = std::move(members);
        return;
    }
}

using ShareEntry = tessel::singbox::ShareParser::ShareEntry;

// A purchased proxy's link taken apart, known by what its text is made of: two such links have
// the same text exactly when these are the same.
struct LinkPartsKey {
    QString scheme;
    // Stands in for the link's name, since the outbound tag is made from the protocol and this id.
    qint64 id = 0;
    int port = 0;
    QString host;
    QString userInfo;

    explicit LinkPartsKey(const tessel::singbox::ShareUri &uri, qint64 proxyId)
        : scheme(uri.scheme), id(proxyId), port(uri.port), host(uri.host), userInfo(uri.userInfo.value_or(QString()))
    {
    }
    // Compares all fields, while the hash uses two: an HTTP and a SOCKS5 link with the same id and
    // port share a hash and are told apart here by scheme.
    friend bool operator==(const LinkPartsKey &, const LinkPartsKey &) = default;
    // The id and port set proxies apart; only a proxy listed twice shares them.
    friend size_t qHash(const LinkPartsKey &key, size_t seed = 0) { return qHashMulti(seed, key.id, key.port); }
};

// A case-sensitive test is enough, because ProxyShareLinks writes these schemes in lower case and
// repeats are found by exact text.
bool mayEqualProxyLink(const QString &link)
{
    return link.startsWith(u"http://") || link.startsWith(u"socks5://");
}

// The links of collectShareLinks in the same order and with the same repeats dropped, but with the
// purchased proxies' plain HTTP and SOCKS5 links already taken apart: the configuration of a large
// account reads thousands of them. Nothing when the texts could read differently one per line (a
// byte-order mark up front) or a server link could repeat a proxy's own link; then only the texts
// are exact.
std::optional<std::vector<ShareEntry>> collectShareEntries(TypeProxyEnum type, const domain::ProxyModel &selected,
                                                           const QStringList &shareLinks,
                                                           const QList<domain::ProxyModel> &proxies)
{
    if (std::any_of(shareLinks.begin(), shareLinks.end(), mayEqualProxyLink))
        return std::nullopt;
    std::vector<ShareEntry> entries;
    // At most two links per proxy, the server's links and one for the selected proxy.
    entries.reserve(size_t(shareLinks.size() + 2 * proxies.size() + 1));
    QSet<QString> takenTexts;
    takenTexts.reserve(shareLinks.size() + 1);
    QSet<LinkPartsKey> takenParts;
    takenParts.reserve(2 * proxies.size() + 1);
    bool anyParts = false;
    const auto takeText = [&](const std::optional<QString> &link) {
        if (!link || link->isEmpty() || takenTexts.contains(*link))
            return;
        takenTexts.insert(*link);
        entries.emplace_back(*link);
    };
    // Tries the parts first and falls back to text. Which form a proxy's link takes depends on the
    // proxy alone, so a repeat lands in the same set as the first one and is caught there.
    const auto take = [&](const domain::ProxyModel &proxy, TypeProxyEnum protocol) {
        const bool socks = protocol == TypeProxyEnum::socks;
        auto parts = socks ? ProxyShareLinks::socks5Parts(proxy) : ProxyShareLinks::httpParts(proxy);
        if (!parts) {
            takeText(socks ? ProxyShareLinks::socks5(proxy) : ProxyShareLinks::http(proxy));
            return;
        }
        if (!insertNew(takenParts, LinkPartsKey(*parts, proxy.id)))
            return;
        // Records that at least one link was taken apart; without any, the list has no advantage
        // over the plain text.
        anyParts = true;
        entries.emplace_back(std::move(*parts));
    };

    const bool httpLink = type == TypeProxyEnum::http || type == TypeProxyEnum::none;
    // The selected link goes in first, with the same preference as in collectShareLinks(): the
    // server's link, then the proxy's own with credentials, then the one without. The middle cases
    // go through take() so that the loop below recognises the selected proxy as a repeat.
    if (const auto link = selectedServerLink(type, selected, shareLinks))
        takeText(link);
    else if (type == TypeProxyEnum::socks && selected.hasSocks5())
        take(selected, TypeProxyEnum::socks);
    else if (httpLink && selected.hasHttp())
        take(selected, TypeProxyEnum::http);
    else
        takeText(classicLinkFor(selected, type));
    // HTTP before SOCKS5 for each proxy, matching collectShareLinks(); a change of order has to be
    // made in both.
    for (const domain::ProxyModel &proxy : proxies) {
        take(proxy, TypeProxyEnum::http);
        take(proxy, TypeProxyEnum::socks);
    }
    for (const QString &link : shareLinks)
        takeText(link);
    const auto *first = entries.empty() ? nullptr : std::get_if<QString>(&entries.front());
    // An empty list has no parts either, so it also ends here, and parseShareLinks() then reports
    // that there are no links.
    if (!anyParts || (first && first->startsWith(QChar(0xFEFF))))
        return std::nullopt;
    return entries;
}

Json takeConfig(tessel::singbox::ShareParseResult result, tessel::singbox::ShareWarnings *warnings)
{
    if (warnings)
        warnings->append(result.warnings);
    return std::move(result.config);
}

// Logs what the parser dropped (its texts are masked), and refuses a selected link it could not
// read: the VPN would otherwise start on another outbound or be refused by the core for a reason
// the user cannot act on.
void checkParse(const tessel::singbox::ShareWarnings &warnings, TypeProxyEnum type, const domain::ProxyModel &selected,
                const QStringList &shareLinks, const shared::AppLocalizations &l10n)
{
    // A message that already quotes its input is logged alone; otherwise toString() is used.
    for (const auto &warning : warnings)
        shared::Log::w(QStringLiteral("share link: %1")
                           .arg(warning.message.contains(warning.input) ? warning.message : warning.toString()),
                       builderLog);
    // Repeats the choice made when the links were collected, so the link checked is the one that
    // went in first.
    const std::optional<QString> selectedLink = selectedServerLink(type, selected, shareLinks);
    const std::optional<QString> link = selectedLink ? selectedLink : classicLinkFor(selected, type);
    if (!link)
        return;
    // Warnings carry the masked form of a link, so the selected link is masked before the two are
    // compared.
    const QString masked = tessel::singbox::maskShareLink(*link);
    for (const auto &warning : warnings) {
        // Only a skipped link is fatal. A warning about a link that was kept, or about another
        // proxy's link, is just logged.
        if (warning.linkSkipped && warning.input == masked) {
            throw tessel::singbox::ShareParseException(
                l10n.pick(QStringLiteral("Ссылку выбранного прокси не удалось прочитать: %1"),
                          QStringLiteral("The selected proxy's link could not be read: %1"))
                    .arg(warning.message.contains(warning.input) ? warning.message : warning.toString()));
        }
    }
}

} // namespace

// Runs the steps in an order they depend on: the parse check throws before any editing, the bypass
// ranges are written before adaptAssembledProfile() takes them over, and the selector default is
// set on the finished outbounds.
Json SingboxConfigBuilder::buildDocument(TypeProxyEnum type, const domain::ProxyModel &selected,
                                         const QStringList &shareLinks, const QList<domain::ProxyModel> &proxies,
                                         const shared::AppLocalizations &l10n)
{
    tessel::singbox::ShareWarnings warnings;
    Json profile = parseShareInput(type, selected, shareLinks, proxies, &warnings);
    checkParse(warnings, type, selected, shareLinks, l10n);
    const bool ipv6Exit = usesIpv6Exit(selected);
    const QStringList hosts = linkHosts(shareLinks);
    applyProxyBypass(profile, proxies, hosts);
    adaptAssembledProfile(profile, proxies, hosts, ipv6Exit);
    disableSelectedOutboundCache(profile);
    applySelectorDefault(profile, outboundTag(selected, type));
    return profile;
}

QString SingboxConfigBuilder::buildConfig(TypeProxyEnum type, const domain::ProxyModel &selected,
                                          const QStringList &shareLinks, const QList<domain::ProxyModel> &proxies,
                                          const shared::AppLocalizations &l10n)
{
    Json profile = buildDocument(type, selected, shareLinks, proxies, l10n);
    QString text = prettyJson(profile);
    shared::clearDocument(profile);
    return text;
}

// Prefers the indented text, falls back to the compact one, and returns nothing when neither fits
// the limit.
std::optional<QString> SingboxConfigBuilder::buildConfigWithin(std::int64_t maxUtf8Bytes, TypeProxyEnum type,
                                                               const domain::ProxyModel &selected,
                                                               const QStringList &shareLinks,
                                                               const QList<domain::ProxyModel> &proxies,
                                                               const shared::AppLocalizations &l10n)
{
    Json profile = buildDocument(type, selected, shareLinks, proxies, l10n);
    // A large account's pretty text runs to megabytes past the limit: it is sized before it is
    // written, and written only when it may fit.
    std::optional<QString> text;
    // The estimate is a lower bound, so the written text is measured again. With a limit of 1000,
    // a document counted at 990 whose strings hold 20 quotes is written with 20 more bytes and
    // refused at 1010.
    if (prettyJsonMinUtf8Bytes(profile) <= maxUtf8Bytes) {
        text = prettyJson(profile);
        if (utf8Length(*text) > maxUtf8Bytes)
            text.reset();
    }
    // Reached both when the indented text was ruled out by its estimate and when it was written
    // and proved too long.
    if (!text && compactJsonMinUtf8Bytes(profile) <= maxUtf8Bytes) {
        text = compactJson(profile);
        if (utf8Length(*text) > maxUtf8Bytes)
            text.reset();
    }
    shared::clearDocument(profile);
    return text;
}

// Takes the quicker route through entries already taken apart and falls back to parsing joined
// text when collectShareEntries() declines.
Json SingboxConfigBuilder::parseShareInput(TypeProxyEnum type, const domain::ProxyModel &selected,
                                          const QStringList &shareLinks, const QList<domain::ProxyModel> &proxies,
                                          tessel::singbox::ShareWarnings *warnings)
{
    if (const auto entries = collectShareEntries(type, selected, shareLinks, proxies))
        return takeConfig(tessel::singbox::ShareParser::parseEntries(*entries), warnings);
    return parseShareLinks(type, selected, shareLinks, proxies, warnings);
}

Json SingboxConfigBuilder::parseShareLinks(TypeProxyEnum type, const domain::ProxyModel &selected,
                                          const QStringList &shareLinks, const QList<domain::ProxyModel> &proxies,
                                          tessel::singbox::ShareWarnings *warnings)
{
    // The parser receives one link per line, so the order of this list carries over into its
    // input.
    const QStringList links = collectShareLinks(type, selected, shareLinks, proxies);
    if (links.isEmpty())
        throw tessel::singbox::ShareParseException(QStringLiteral("No share links found in input"));
    return takeConfig(tessel::singbox::ShareParser::parse(links.join(QLatin1Char('\n'))), warnings);
}

QString SingboxConfigBuilder::outboundTag(const domain::ProxyModel &proxy, TypeProxyEnum type)
{
    // The tags are plain ASCII, a fixed prefix and a number, so reading them as Latin-1 loses
    // nothing.
    return QString::fromLatin1(outboundTagText(proxy, type));
}

QString SingboxConfigBuilder::latencyGroupTag(const QString &countryId)
{
    // Trimming and lower case bring spellings together: " DE " and "de" both give "latency-de",
    // and a blank id gives "latency-unknown".
    const QString country = countryId.trimmed().toLower();
    return QStringLiteral("latency-") + (country.isEmpty() ? QStringLiteral("unknown") : country);
}

bool SingboxConfigBuilder::usesIpv6Exit(const domain::ProxyModel &proxy)
{
    // Either sign is enough: the declared version or an IPv6 literal as the address. The answer
    // decides whether the route rejects IPv6.
    return proxy.ipVersion == shared::IpVersion::six || ipKindOf(proxy.ip) == IpKind::v6;
}

// Lists the selected link first, then the proxies' own links, then the server's. A repeat is
// dropped and the earlier place kept, so the selected link stays in front even though the later
// loops meet it again.
QStringList SingboxConfigBuilder::collectShareLinks(TypeProxyEnum type, const domain::ProxyModel &selected,
                                                    const QStringList &shareLinks,
                                                    const QList<domain::ProxyModel> &proxies)
{
    QStringList links;
    QSet<QString> taken;
    links.reserve(shareLinks.size() + 2 * proxies.size() + 1);
    taken.reserve(shareLinks.size() + 2 * proxies.size() + 1);
    const auto take = [&](const std::optional<QString> &link) {
        if (!link || link->isEmpty() || taken.contains(*link))
            return;
        taken.insert(*link);
        links.append(*link);
    };

    const std::optional<QString> selectedLink = selectedServerLink(type, selected, shareLinks);
    take(selectedLink ? selectedLink : classicLinkFor(selected, type));
    for (const domain::ProxyModel &proxy : proxies) {
        take(ProxyShareLinks::http(proxy));
        take(ProxyShareLinks::socks5(proxy));
    }
    for (const QString &link : shareLinks)
        take(link);
    return links;
}

// Builds the DNS section, whose rules are tried in order. AAAA, HTTPS and SVCB queries are
// rejected first, even for the direct domains; the remaining types that no rule names go to
// "proxy-dns".
Json SingboxConfigBuilder::buildDns(const QStringList &directDomains)
{
    Json rules = Json::array();
    rules.push_back({{"query_type", {"HTTPS", "SVCB", "AAAA"}}, {"action", "reject"}});
    if (!directDomains.isEmpty())
        rules.push_back({{"action", "route"}, {"domain", stringList(directDomains)}, {"server", "direct-dns"}});
    rules.push_back({{"query_type", {"A"}}, {"server", "fakeip"}});
    // The detour "proxy" is the selector that applySelectorDefault() looks for and that the
    // route's "final" names; these have to change together.
    return {
        {"final", "proxy-dns"},
        {"strategy", "ipv4_only"},
        {"servers", Json::array({
                        {{"type", "fakeip"}, {"tag", "fakeip"}, {"inet4_range", "198.18.0.0/15"}},
                        {{"type", "https"},
                         {"tag", "proxy-dns"},
                         {"server", kProxyDnsHost},
                         {"server_port", 443},
                         {"path", "/dns-query"},
                         {"domain_resolver", "direct-dns"},
                         {"detour", "proxy"}},
                        {{"type", "udp"}, {"tag", "direct-dns"}, {"server", kDirectDnsAddress}, {"server_port", 53}},
                    })},
        {"rules", std::move(rules)},
    };
}

} // namespace tervane::app
