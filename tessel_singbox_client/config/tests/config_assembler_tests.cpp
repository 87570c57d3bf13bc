/*
 * Checks profile assembly, the completeness test and outbound extraction against literal JSON.
 * Profiles are compared as dumped text, so a changed key order fails a test just as a changed
 * value does. Refusals are compared by their full message, so rewording one in the assembler means
 * changing it here too.
 */
#include "tessel_singbox_client/config/config_assembler.h"

#include "tessel_singbox_client/parser/tests/parse_error.h"
#include "tessel_singbox_client/parser/tests/test_printers.h"

#include <gtest/gtest.h>

using namespace tessel::singbox;

namespace {

// Pins the entire default profile, so a field added or changed anywhere in it has to be repeated
// here. The input shows up in three places: "v" in the selector, "v.example" in the last DNS rule,
// and the outbound itself between selector and direct.
TEST(ConfigAssembler, OneOutboundGivesTheWholeDefaultProfile)
{
    std::vector<Json> outbounds{Json::parse(R"({"type":"vless","tag":"v","server":"v.example","server_port":443})")};
    const Json profile = assembleProfile(std::move(outbounds));
    // Parsing the literal and dumping it with the same indent removes its layout from the
    // comparison but keeps its key order.
    EXPECT_EQ(profile.dump(2), Json::parse(R"({
      "log": {"level": "info", "timestamp": true},
      "dns": {
        "servers": [
          {"type": "local", "tag": "dns-direct"},
          {"type": "tls", "tag": "dns-google", "server": "8.8.8.8", "server_port": 853, "detour": "proxy"},
          {"type": "https", "tag": "dns-remote", "server": "1.1.1.1", "detour": "proxy"}
        ],
        "rules": [
          {"query_type": ["PTR", "ANY"], "action": "reject"},
          {"domain_suffix": ".arpa", "action": "reject"},
          {"action": "route", "domain": ["v.example"], "server": "dns-direct"}
        ],
        "final": "dns-google",
        "strategy": "ipv4_only"
      },
      "inbounds": [
        {"type": "tun", "tag": "tun-in", "address": ["172.19.0.1/30"], "mtu": 1400, "auto_route": true,
         "strict_route": true,
         "platform": {"http_proxy": {"enabled": true, "server": "127.0.0.1", "server_port": 2080}}},
        {"type": "mixed", "tag": "mixed-in", "listen": "127.0.0.1", "listen_port": 2080}
      ],
      "outbounds": [
        {"type": "selector", "tag": "proxy", "outbounds": ["v"], "interrupt_exist_connections": true},
        {"type": "vless", "tag": "v", "server": "v.example", "server_port": 443},
        {"type": "direct", "tag": "direct"}
      ],
      "route": {
        "rules": [
          {"action": "sniff"},
          {"protocol": "dns", "action": "hijack-dns"},
          {"port": [53, 853], "action": "hijack-dns"},
          {"ip_is_private": true, "outbound": "direct"}
        ],
        "final": "proxy",
        "auto_detect_interface": true,
        "default_domain_resolver": "dns-direct"
      }
    })").dump(2));
}

// Nine outbounds go in and four names come out, in order of first appearance.
TEST(ConfigAssembler, OnlyServerHostNamesRouteToTheDirectResolver)
{
    std::vector<Json> outbounds;
    for (const char *server : {"10.0.0.1", "2001:db8::1", " name.example ", "1.2.3.256", "name.example", "", "1.2.3"})
        outbounds.push_back({{"type", "socks"}, {"tag", std::string("t") + server}, {"server", server}});
    // Adds a tag to the selector but nothing to the DNS rule.
    outbounds.push_back({{"type", "socks"}, {"tag", "no-server"}});
    // The reverse case: the number is read as the host name "5", although the empty tag keeps this
    // outbound out of the selector.
    outbounds.push_back({{"type", "socks"}, {"tag", ""}, {"server", 5}});
    const Json profile = assembleProfile(std::move(outbounds));
    // The host rule is appended after the two reject rules, so it is the last one.
    EXPECT_EQ(profile["dns"]["rules"].back().dump(),
              R"({"action":"route","domain":["name.example","1.2.3.256","1.2.3","5"],"server":"dns-direct"})");
    // Entry 0 is the selector. The seven servers give seven tags, the one with an empty server
    // being "t", and "no-server" makes eight.
    EXPECT_EQ(profile["outbounds"][0]["outbounds"].size(), 8u) << "an empty tag is not a proxy tag";
}

// The only server is an address, so there are no host names and the routing rule is absent
// altogether.
TEST(ConfigAssembler, DnsRulesAlwaysHoldTheRejectRules)
{
    std::vector<Json> outbounds{{{"type", "socks"}, {"tag", "a"}, {"server", "10.0.0.1"}}};
    const Json profile = assembleProfile(std::move(outbounds));
    EXPECT_EQ(profile["dns"]["rules"].dump(),
              R"([{"query_type":["PTR","ANY"],"action":"reject"},{"domain_suffix":".arpa","action":"reject"}])");
}

TEST(ConfigAssembler, Refusals)
{
    EXPECT_EQ(errorOf([] { (void)assembleProfile({}); }), u"No outbounds to assemble"_qs);
    // One outbound has no tag and the other an empty one. The list is not empty, so this gets past
    // the first refusal and reaches the second.
    EXPECT_EQ(errorOf([] { (void)assembleProfile({Json{{"type", "socks"}}, Json{{"type", "http"}, {"tag", ""}}}); }),
              u"Parsed outbounds are missing tags"_qs);
}

TEST(ConfigAssembler, CompleteConfigurations)
{
    // The first three rows pair a filled list with one section each; the empty object in the list
    // shows that its entries are not examined. The fourth has no such section. The rest fail on an
    // empty list, a list of the wrong type and a top level that is not an object.
    const struct {
        const char *config;
        bool complete;
    } cases[] = {
        {R"({"outbounds":[{}],"inbounds":[]})", true},
        {R"({"outbounds":[{}],"route":{}})", true},
        {R"({"outbounds":[{}],"dns":{}})", true},
        {R"({"outbounds":[{}]})", false},
        {R"({"outbounds":[],"route":{}})", false},
        {R"({"outbounds":{},"route":{}})", false},
        {R"([])", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isCompleteSingboxConfig(Json::parse(c.config)), c.complete) << c.config;
}

// Nine entries go in and two come out. Five are dropped for their type, one for having none, and
// the bare number 1 for not being an object.
TEST(ConfigAssembler, ProxyOutboundsOfAConfiguration)
{
    const Json config = Json::parse(R"({"outbounds":[{"type":"wireguard","tag":"wg"},{"tag":"no-type"},
        {"type":"selector"},{"type":"urltest"},{"type":"direct"},{"type":"block"},{"type":"dns"},1,
        {"type":"vless","tag":"v"}]})");
    std::vector<Json> proxies = extractProxyOutbounds(config);
    // Stops the test on a wrong count, because the lines below index both elements.
    ASSERT_EQ(proxies.size(), 2u);
    EXPECT_EQ(proxies[0]["tag"], "wg");
    EXPECT_EQ(proxies[1]["tag"], "v");
    proxies[0]["tag"] = "changed";
    EXPECT_EQ(config["outbounds"][0]["tag"], "wg") << "copies, not the configuration's own objects";
    // An object in place of the list is tolerated and yields nothing.
    EXPECT_TRUE(extractProxyOutbounds(Json::parse(R"({"outbounds":{}})")).empty());
}

} // namespace
