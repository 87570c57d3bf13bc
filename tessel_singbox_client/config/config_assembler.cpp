/*
 * Builds a full sing-box configuration around a list of parsed outbounds, and recognises or takes
 * apart existing configurations. assembleProfile first walks the outbounds for tags and server
 * host names, then puts the list itself into the profile between a selector and a direct outbound.
 * The tags "proxy", "direct", "dns-direct" and "dns-google" tie the DNS, route and outbound
 * sections together, so renaming one means changing its references too. No state is kept between
 * calls.
 */
#include "tessel_singbox_client/config/config_assembler.h"

#include "tessel_singbox_client/parser/set_helpers.h"
#include "tessel_singbox_client/parser/share_codec.h"

#include <QSet>

#include <deque>
#include <string_view>

namespace tessel::singbox {

namespace {

// Public resolvers the assembled profile names.
constexpr const char *kTlsResolver = "8.8.8.8";
constexpr const char *kHttpsResolver = "1.1.1.1";
// Used twice: the mixed inbound listens on this port and the TUN inbound's HTTP proxy setting
// points to it, so the two must agree.
constexpr int kMixedPort = 2080;

// What the profile lists of its outbounds: their tags for the "proxy" selector, and the host
// names of their servers (not addresses) for the direct DNS rule. One walk: thousands of
// outbounds are cold in the cache by now.
struct OutboundIndex {
    Json tags = Json::array();
    Json hostnames = Json::array();
};

// Tags keep the order of the outbounds, repeats included. Host names are listed once, in the order
// of their first appearance.
OutboundIndex indexOutbounds(const std::vector<Json> &outbounds)
{
    OutboundIndex index;
    index.tags.get_ref<Json::array_t &>().reserve(outbounds.size());
    // Views into the outbounds' own strings, which outlive this walk.
    QSet<QByteArrayView> seen;
    seen.reserve(qsizetype(outbounds.size()));
    // A vector could move short strings when it grows and leave the views in the set dangling;
    // push_back on a deque leaves earlier elements where they are.
    std::deque<std::string> converted; // servers that were not strings, written as text; stable for the views
    for (const Json &outbound : outbounds) {
        const auto tag = outbound.find("tag");
        // A missing, non-string or empty tag keeps the outbound out of the selector, but its
        // server is still examined below.
        if (tag != outbound.end() && tag->is_string() && !tag->get_ref<const std::string &>().empty())
            index.tags.push_back(*tag);
        const auto server = outbound.find("server");
        if (server == outbound.end())
            continue;
        std::string_view host;
        if (server->is_string()) {
            host = server->get_ref<const std::string &>();
        } else {
            converted.push_back(toUtf8String(jsonText(*server)));
            host = converted.back();
        }
        constexpr std::string_view blanks = " \t\n\r\f\v";
        const auto first = host.find_first_not_of(blanks);
        // The server is empty or all blanks, so there is no name to resolve.
        if (first == std::string_view::npos)
            continue;
        // For " name.example " the first and last non-blank positions are 1 and 12, which gives a
        // length of 12.
        host = host.substr(first, host.find_last_not_of(blanks) - first + 1);
        // A colon marks an IPv6 address, and addresses need no DNS rule. The insertion comes last
        // so that only host names enter the set; it fails for a name already listed.
        if (host.find(':') != std::string_view::npos || isIpv4Literal(host) || !insertNew(seen, bytesOf(host)))
            continue;
        index.hostnames.push_back(std::string(host));
    }
    return index;
}

} // namespace

Json assembleProfile(std::vector<Json> outbounds)
{
    if (outbounds.empty())
        throw ShareParseException(QStringLiteral("No outbounds to assemble"));
    OutboundIndex index = indexOutbounds(outbounds);
    Json proxyTags = std::move(index.tags);
    // One tagged outbound is enough to go on; with none, the selector would have nothing to choose
    // from.
    if (proxyTags.empty())
        throw ShareParseException(QStringLiteral("Parsed outbounds are missing tags"));

    Json dnsRules = Json::array({
        {{"query_type", {"PTR", "ANY"}}, {"action", "reject"}},
        {{"domain_suffix", ".arpa"}, {"action", "reject"}},
    });
    // The proxy servers' own names must resolve outside the tunnel. The other DNS servers are
    // reached through "proxy", which cannot connect before its server's name is known. With no
    // names the rule is left out, not written with an empty list.
    if (!index.hostnames.empty())
        dnsRules.push_back({{"action", "route"}, {"domain", std::move(index.hostnames)}, {"server", "dns-direct"}});

    // The list itself becomes the profile's: thousands of outbounds are not moved one by one.
    Json allOutbounds = Json::array();
    // A reference to the array inside allOutbounds, so the edits below change the JSON value in
    // place.
    auto &list = allOutbounds.get_ref<Json::array_t &>();
    list.swap(outbounds);
    // With n given outbounds the selector is entry 0, the given ones are 1 to n, and the direct
    // outbound is n + 1.
    list.insert(list.begin(), Json{{"type", "selector"},
                                   {"tag", "proxy"},
                                   {"outbounds", std::move(proxyTags)},
                                   {"interrupt_exist_connections", true}});
    list.push_back({{"type", "direct"}, {"tag", "direct"}});

    Json profile = objectWithCapacity(8);
    profile["log"] = {{"level", "info"}, {"timestamp", true}};
    // Only "dns-direct" works without the proxy; both remote servers detour through it. Queries
    // that no rule claims go to "dns-google".
    profile["dns"] = {
        {"servers", Json::array({
                        {{"type", "local"}, {"tag", "dns-direct"}},
                        {{"type", "tls"}, {"tag", "dns-google"}, {"server", kTlsResolver}, {"server_port", 853},
                         {"detour", "proxy"}},
                        {{"type", "https"}, {"tag", "dns-remote"}, {"server", kHttpsResolver}, {"detour", "proxy"}},
                    })},
        {"rules", std::move(dnsRules)},
        {"final", "dns-google"},
        {"strategy", "ipv4_only"},
    };
    profile["inbounds"] = Json::array({
        {{"type", "tun"},
         {"tag", "tun-in"},
         {"address", {"172.19.0.1/30"}},
         {"mtu", 1400},
         {"auto_route", true},
         {"strict_route", true},
         {"platform", {{"http_proxy", {{"enabled", true}, {"server", "127.0.0.1"}, {"server_port", kMixedPort}}}}}},
        {{"type", "mixed"}, {"tag", "mixed-in"}, {"listen", "127.0.0.1"}, {"listen_port", kMixedPort}},
    });
    profile["outbounds"] = std::move(allOutbounds);
    // Rules are tried in order. Sniffing comes first because the protocol rule needs its result;
    // the port rule then also catches traffic to 53 and 853 that was not recognised as DNS.
    // Private addresses bypass the proxy, and what remains goes to it.
    profile["route"] = {
        {"rules", Json::array({
                      {{"action", "sniff"}},
                      {{"protocol", "dns"}, {"action", "hijack-dns"}},
                      {{"port", {53, 853}}, {"action", "hijack-dns"}},
                      {{"ip_is_private", true}, {"outbound", "direct"}},
                  })},
        {"final", "proxy"},
        {"auto_detect_interface", true},
        {"default_domain_resolver", "dns-direct"},
    };
    return profile;
}

bool isCompleteSingboxConfig(const Json &config)
{
    if (!config.is_object())
        return false;
    const auto outbounds = config.find("outbounds");
    if (outbounds == config.end() || !outbounds->is_array() || outbounds->empty())
        return false;
    // Presence alone counts: an empty section is as good as a filled one.
    return config.contains("inbounds") || config.contains("route") || config.contains("dns");
}

std::vector<Json> extractProxyOutbounds(const Json &config)
{
    std::vector<Json> proxies;
    const auto outbounds = config.find("outbounds");
    // A missing list, or one that is not an array, gives an empty result and not an error.
    if (outbounds == config.end() || !outbounds->is_array())
        return proxies;
    for (const Json &outbound : *outbounds) {
        if (!outbound.is_object())
            continue;
        const auto type = outbound.find("type");
        // The exclusions are by exact name, so a type unknown to this code counts as a proxy and
        // is kept.
        const QString text = type == outbound.end() ? QString() : jsonText(*type);
        if (text.isEmpty() || text == u"selector" || text == u"urltest" || text == u"direct" || text == u"block"
            || text == u"dns")
            continue;
        proxies.push_back(outbound);
    }
    return proxies;
}

} // namespace tessel::singbox
