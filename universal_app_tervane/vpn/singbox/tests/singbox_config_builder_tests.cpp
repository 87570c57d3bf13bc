#include "vpn/singbox/pretty_json.h"
#include "vpn/singbox/proxy_share_links.h"
#include "vpn/singbox/share_link_extractor.h"
#include "vpn/singbox/singbox_config_builder.h"
#include "vpn/singbox/tests/golden_file.h"

#include "shared/logging/log.h"
#include "tessel_singbox_client/parser/share_models.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

using namespace tervane;
using namespace tervane::app;
using domain::ProxyModel;
using shared::Json;
using shared::TypeProxyEnum;

namespace {

const QString kGoldenDir = QStringLiteral(TERVANE_SINGBOX_GOLDEN_DIR);

void expectGolden(const QString &actual, const char *name)
{
    const QString diff = tervane::testing::compareWithGolden(actual, kGoldenDir + QLatin1Char('/') + QString::fromLatin1(name));
    EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();
}

ProxyModel purchased(qint64 id, QString ip, QString country, qint64 portHttp, qint64 portSocks5, QString username,
                     QString password)
{
    ProxyModel proxy;
    proxy.id = id;
    proxy.ip = std::move(ip);
    proxy.countryId = std::move(country);
    proxy.portHttp = portHttp;
    proxy.portSocks5 = portSocks5;
    proxy.username = std::move(username);
    proxy.password = std::move(password);
    return proxy;
}

// A local proxy as the proxy state hands it over: its port as both ports.
ProxyModel local(qint64 id, QString host, qint64 port, TypeProxyEnum protocol, QString username, QString password)
{
    ProxyModel proxy = purchased(id, std::move(host), QString(), port, port, std::move(username), std::move(password));
    proxy.typeProtocol = protocol;
    return proxy;
}

QString buildError(const std::function<void()> &action)
{
    try {
        action();
    } catch (const tessel::singbox::ShareParseException &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

const QString kVlessLink = QStringLiteral(
    "vless://0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0@203.0.113.10:443?encryption=none&security=reality"
    "&sni=www.example.com&fp=chrome&pbk=PUBKEY&sid=ab&type=tcp&flow=xtls-rprx-vision#vless-12");
const QString kShadowsocksLink = QStringLiteral("ss://YWVzLTI1Ni1nY206c2VjcmV0@203.0.113.10:8388#ss-12");

struct PurchasedFixture {
    ProxyModel first = purchased(12, u"203.0.113.10"_qs, u" RU "_qs, 8080, 1080, u"user"_qs, u"p@ss word"_qs);
    ProxyModel second = purchased(15, u"proxy.example.net"_qs, u"ru"_qs, 3128, 1081, u"u2"_qs, u"pw2"_qs);
    ProxyModel third = purchased(20, u"198.51.100.7"_qs, u"de"_qs, 8000, 0, u"u3"_qs, u"pw3"_qs);

    PurchasedFixture()
    {
        first.vlessEnabled = true;
        first.shadowsocksEnabled = true;
        third.internalIp = u"2001:db8::20"_qs;
        third.ipVersion = shared::IpVersion::six;
    }
    [[nodiscard]] QList<ProxyModel> proxies() const { return {first, second, third}; }
};

TEST(SingboxConfigBuilderGolden, PurchasedProxyOverVless)
{
    const PurchasedFixture fixture;
    expectGolden(SingboxConfigBuilder::buildConfig(TypeProxyEnum::vless, fixture.first,
                                                   {kShadowsocksLink, kVlessLink}, fixture.proxies()),
                 "purchased_proxy.json");
}

TEST(SingboxConfigBuilderGolden, LocalProxyOverSocks)
{
    const ProxyModel proxy = local(3, u"192.168.1.50"_qs, 3128, TypeProxyEnum::socks, u"me"_qs, u"s3cret:pw"_qs);
    expectGolden(SingboxConfigBuilder::buildConfig(TypeProxyEnum::socks, proxy, {}, {proxy}), "local_proxy.json");
}

TEST(SingboxConfigBuilder, CollectsTheSelectedLinkFirstAndNoLinkTwice)
{
    const PurchasedFixture fixture;
    const QString http12 = u"http://user:p%40ss%20word@203.0.113.10:8080#http-12"_qs;
    const QString socks12 = u"socks5://user:p%40ss%20word@203.0.113.10:1080#socks-12"_qs;
    const QString http15 = u"http://u2:pw2@proxy.example.net:3128#http-15"_qs;
    const QString socks15 = u"socks5://u2:pw2@proxy.example.net:1081#socks-15"_qs;
    const QString http20 = u"http://u3:pw3@[2001:db8::20]:8000#http-20"_qs;

    EXPECT_EQ(SingboxConfigBuilder::collectShareLinks(TypeProxyEnum::vless, fixture.first,
                                                      {kShadowsocksLink, kVlessLink, kVlessLink, QString()},
                                                      fixture.proxies()),
              (QStringList{kVlessLink, http12, socks12, http15, socks15, http20, kShadowsocksLink}));
    // The classic link of the selected HTTP proxy comes first and is not repeated.
    EXPECT_EQ(SingboxConfigBuilder::collectShareLinks(TypeProxyEnum::http, fixture.second, {kVlessLink}, fixture.proxies()),
              (QStringList{http15, http12, socks12, socks15, http20, kVlessLink}));
    EXPECT_EQ(SingboxConfigBuilder::collectShareLinks(TypeProxyEnum::none, fixture.second, {}, {fixture.second}),
              (QStringList{http15, socks15}));
    EXPECT_EQ(SingboxConfigBuilder::collectShareLinks(TypeProxyEnum::socks, fixture.second, {}, {fixture.second}),
              (QStringList{socks15, http15}));
    // A VLESS selection without its link has no classic fallback.
    EXPECT_EQ(SingboxConfigBuilder::collectShareLinks(TypeProxyEnum::vless, fixture.second, {kShadowsocksLink},
                                                      {fixture.second}),
              (QStringList{http15, socks15, kShadowsocksLink}));
}

// The purchased proxies' plain links reach the share parser already taken apart; every account
// must still get exactly the profile their texts give.
TEST(SingboxConfigBuilder, LinksTakenApartGiveTheProfileOfTheirTexts)
{
    const PurchasedFixture fixture;
    ProxyModel plain = purchased(31, u"Proxy-1.example.NET"_qs, u"us"_qs, 8081, 1082, u"u_1~x"_qs, u"P.a-ss"_qs);
    ProxyModel sameIdElsewhere = purchased(31, u"192.0.2.31"_qs, u"us"_qs, 8081, 1082, u"u_1~x"_qs, u"P.a-ss"_qs);
    ProxyModel badPort = purchased(32, u"192.0.2.32"_qs, u"fr"_qs, 70000, 1083, u"u"_qs, u"p"_qs);
    ProxyModel negativeId = purchased(-5, u"192.0.2.5"_qs, u""_qs, 8085, 0, u"u5"_qs, u"p5"_qs);
    ProxyModel withoutCredentials = purchased(40, u"192.0.2.40"_qs, u"nl"_qs, 8040, 1040, QString(), QString());
    const QString http15 = u"http://u2:pw2@proxy.example.net:3128#http-15"_qs;
    const QString bom = QChar(0xFEFF) + kVlessLink;
    const QString twoLines = kShadowsocksLink + u"\n"_qs + kVlessLink;

    struct Case {
        const char *name;
        TypeProxyEnum type;
        ProxyModel selected;
        QStringList shareLinks;
        QList<ProxyModel> proxies;
    };
    const QList<ProxyModel> all{fixture.first, fixture.second, fixture.third, plain, badPort, negativeId};
    const Case cases[] = {
        {"server link selected", TypeProxyEnum::vless, fixture.first, {kShadowsocksLink, kVlessLink}, all},
        {"plain http selected", TypeProxyEnum::http, fixture.second, {kVlessLink}, all},
        {"plain socks selected", TypeProxyEnum::socks, plain, {}, all},
        {"escaped link selected", TypeProxyEnum::none, fixture.first, {}, all},
        {"selected outside the list", TypeProxyEnum::http, withoutCredentials, {}, {fixture.second}},
        {"a proxy twice", TypeProxyEnum::http, plain, {}, {plain, fixture.second, plain}},
        {"one id, two hosts", TypeProxyEnum::socks, plain, {}, {plain, sameIdElsewhere}},
        {"server repeats a proxy link", TypeProxyEnum::vless, fixture.second, {http15, kVlessLink}, all},
        {"byte-order mark up front", TypeProxyEnum::vless, fixture.first, {bom}, {fixture.second}},
        {"link text of two lines", TypeProxyEnum::shadowsocks, fixture.second, {twoLines}, {fixture.second}},
        {"port out of range only", TypeProxyEnum::http, badPort, {}, {badPort, fixture.second}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SingboxConfigBuilder::parseShareInput(c.type, c.selected, c.shareLinks, c.proxies),
                  SingboxConfigBuilder::parseShareLinks(c.type, c.selected, c.shareLinks, c.proxies));
    }
}

TEST(SingboxConfigBuilder, AnAddressAuthenticatedLocalProxyConnectsWithoutUserInfo)
{
    for (const TypeProxyEnum protocol : {TypeProxyEnum::http, TypeProxyEnum::socks}) {
        const ProxyModel proxy = local(7, u"10.1.2.3"_qs, 8888, protocol, QString(), QString());
        const QString expectedLink = protocol == TypeProxyEnum::http ? u"http://10.1.2.3:8888#http-7"_qs
                                                                     : u"socks5://10.1.2.3:8888#socks-7"_qs;
        EXPECT_EQ(SingboxConfigBuilder::collectShareLinks(protocol, proxy, {}, {proxy}), QStringList{expectedLink});
        const Json config = Json::parse(SingboxConfigBuilder::buildConfig(protocol, proxy, {}, {proxy}).toStdString());
        const Json &selector = config["outbounds"][0];
        EXPECT_EQ(selector["default"], SingboxConfigBuilder::outboundTag(proxy, protocol).toStdString());
        const Json &outbound = config["outbounds"][1];
        EXPECT_FALSE(outbound.contains("username"));
        EXPECT_FALSE(outbound.contains("password"));
        EXPECT_EQ(outbound["server_port"], 8888);
    }
    // A user name without a password is no address authentication: there is nothing to connect with.
    const ProxyModel halfCredentials = local(8, u"10.1.2.3"_qs, 8888, TypeProxyEnum::http, u"me"_qs, QString());
    EXPECT_EQ(buildError([&] {
                  (void)SingboxConfigBuilder::buildConfig(TypeProxyEnum::http, halfCredentials, {}, {halfCredentials});
              }),
              u"No share links found in input"_qs);
}

TEST(SingboxConfigBuilder, AnIpv6ExitKeepsIpv6TrafficButStillRefusesAaaaQueries)
{
    ProxyModel proxy = purchased(30, u"2001:db8::30"_qs, u"nl"_qs, 8080, 0, u"u"_qs, u"p"_qs);
    const Json byAddress = Json::parse(SingboxConfigBuilder::buildConfig(TypeProxyEnum::http, proxy, {}, {proxy}).toStdString());
    proxy.ip = u"198.51.100.30"_qs;
    proxy.ipVersion = shared::IpVersion::six;
    const Json byVersion = Json::parse(SingboxConfigBuilder::buildConfig(TypeProxyEnum::http, proxy, {}, {proxy}).toStdString());
    for (const Json &config : {byAddress, byVersion}) {
        for (const Json &rule : config["route"]["rules"])
            EXPECT_FALSE(rule.contains("ip_version")) << rule.dump();
        EXPECT_EQ(config["dns"]["strategy"], "ipv4_only");
        EXPECT_EQ(config["dns"]["rules"][0].dump(), R"({"query_type":["HTTPS","SVCB","AAAA"],"action":"reject"})");
    }
    EXPECT_EQ(byAddress["route"]["rules"][3]["ip_cidr"].dump(), R"(["2001:db8::30/128"])");
    EXPECT_EQ(byAddress["outbounds"][1]["server"], "2001:db8::30");
}

TEST(SingboxConfigBuilder, HostNamesGoToDirectDnsAndAddressesToTheBypass)
{
    const ProxyModel named = purchased(1, u"gw.example.org"_qs, u"us"_qs, 8080, 0, u"u"_qs, u"p"_qs);
    const ProxyModel addressed = purchased(2, u"192.0.2.1"_qs, u"us"_qs, 8080, 0, u"u"_qs, u"p"_qs);
    const QStringList links{u"ss://aes-128-gcm:pw@ss.example.org:8388#ss-1"_qs,
                            u"vless://id@[2001:db8::9]:443#vless-1"_qs, u"vless://id@192.0.2.1:443#vless-2"_qs};
    const Json config = Json::parse(
        SingboxConfigBuilder::buildConfig(TypeProxyEnum::http, named, links, {named, addressed}).toStdString());
    EXPECT_EQ(config["dns"]["rules"][1].dump(),
              R"({"action":"route","domain":["gw.example.org","ss.example.org"],"server":"direct-dns"})");
    EXPECT_EQ(config["route"]["rules"][3].dump(),
              R"({"ip_cidr":["192.0.2.1/32","2001:db8::9/128","192.0.2.1/32"],"action":"route","outbound":"direct"})");
    EXPECT_EQ(config["route"]["rules"].size(), 7u) << "the private-address rule of the assembled profile is gone";
    EXPECT_EQ(config["outbounds"].back().dump(),
              R"({"type":"selector","tag":"latency-us","outbounds":["http-1","http-2"],"interrupt_exist_connections":false})");
}

TEST(SingboxConfigBuilder, FailuresComeFromTheImportAndNameNoCredentials)
{
    const ProxyModel noCredentials = purchased(1, u"192.0.2.1"_qs, u"us"_qs, 8080, 1080, u"user"_qs, QString());
    EXPECT_EQ(buildError([&] {
                  (void)SingboxConfigBuilder::buildConfig(TypeProxyEnum::http, noCredentials, {}, {noCredentials});
              }),
              u"No share links found in input"_qs);
    const QString message = buildError([&] {
        (void)SingboxConfigBuilder::buildConfig(TypeProxyEnum::vless, noCredentials,
                                                {u"vless://uuid-SECRET@[2001:db8::1#vless-1"_qs}, {noCredentials});
    });
    EXPECT_EQ(message, u"Invalid IPv6 host in vless://***@[2001:db8::1#vless-1"_qs);
}

// The selected proxy's own link must be usable: one the parser skips would leave the selector's
// default naming nothing, and the daemon's refusal would not say why. Other links that fail are
// only logged, like every option the parser drops.
TEST(SingboxConfigBuilder, ASelectedLinkThatCannotBeReadFailsWithItsMaskedReason)
{
    const PurchasedFixture fixture;
    const QString broken = u"vless://uuid-SECRET@[2001:db8::1#vless-12"_qs;
    const QString brokenOther = u"vless://uuid-OTHER@[2001:db8::2#vless-15"_qs;

    const QString message = buildError([&] {
        (void)SingboxConfigBuilder::buildConfig(TypeProxyEnum::vless, fixture.first, {broken, kShadowsocksLink},
                                                fixture.proxies());
    });
    EXPECT_EQ(message, u"The selected proxy's link could not be read: Invalid IPv6 host in vless://***@[2001:db8::1#vless-12"_qs);
    EXPECT_FALSE(message.contains(u"SECRET"_qs));

    const QString config = SingboxConfigBuilder::buildConfig(TypeProxyEnum::vless, fixture.first,
                                                             {kVlessLink, brokenOther}, fixture.proxies());
    EXPECT_TRUE(config.contains(u"\"default\": \"vless-12\""_qs));
    const QString log = shared::Log::logger().historyText();
    EXPECT_TRUE(log.contains(u"share link: Invalid IPv6 host in vless://***@[2001:db8::2#vless-15"_qs)) << log.toStdString();
    EXPECT_FALSE(log.contains(u"OTHER"_qs));
}

TEST(SingboxConfigBuilder, Tags)
{
    ProxyModel proxy;
    proxy.id = 42;
    const struct {
        TypeProxyEnum type;
        const char *tag;
    } cases[] = {{TypeProxyEnum::http, "http-42"},
                 {TypeProxyEnum::socks, "socks-42"},
                 {TypeProxyEnum::shadowsocks, "ss-42"},
                 {TypeProxyEnum::vless, "vless-42"},
                 {TypeProxyEnum::none, "http-42"}};
    for (const auto &c : cases)
        EXPECT_EQ(SingboxConfigBuilder::outboundTag(proxy, c.type), QString::fromLatin1(c.tag));
    EXPECT_EQ(SingboxConfigBuilder::latencyGroupTag(u"  DE "_qs), u"latency-de"_qs);
    EXPECT_EQ(SingboxConfigBuilder::latencyGroupTag(u"   "_qs), u"latency-unknown"_qs);
    EXPECT_EQ(SingboxConfigBuilder::latencyGroupTag(QString()), u"latency-unknown"_qs);
}

TEST(ProxyHosts, ConnectDisplayAndIpv6Exit)
{
    ProxyModel proxy = purchased(1, u"198.51.100.1"_qs, {}, 1, 1, u"u"_qs, u"p"_qs);
    proxy.internalIp = u"2001:db8::1"_qs;
    EXPECT_EQ(proxyConnectHost(proxy), u"198.51.100.1"_qs) << "an IPv4 exit ignores the internal address";
    EXPECT_EQ(proxyDisplayOrCheckHost(proxy), u"2001:db8::1"_qs);
    EXPECT_FALSE(SingboxConfigBuilder::usesIpv6Exit(proxy));
    proxy.ipVersion = shared::IpVersion::six;
    EXPECT_EQ(proxyConnectHost(proxy), u"2001:db8::1"_qs);
    EXPECT_TRUE(SingboxConfigBuilder::usesIpv6Exit(proxy));
    EXPECT_EQ(ProxyShareLinks::http(proxy), u"http://u:p@[2001:db8::1]:1#http-1"_qs);
    proxy.internalIp.clear();
    EXPECT_EQ(proxyConnectHost(proxy), u"198.51.100.1"_qs);
    EXPECT_EQ(proxyDisplayOrCheckHost(proxy), u"198.51.100.1"_qs);

    const QList<ProxyModel> proxies{purchased(1, u"192.0.2.1"_qs, {}, 1, 1, {}, {}),
                                    purchased(2, u"name.example"_qs, {}, 1, 1, {}, {}),
                                    purchased(3, u"192.0.2.1"_qs, {}, 1, 1, {}, {}),
                                    purchased(4, u"2001:db8::4"_qs, {}, 1, 1, {}, {}),
                                    purchased(5, u"192.0.2.256"_qs, {}, 1, 1, {}, {})};
    EXPECT_EQ(proxyConnectHostCidrs(proxies), (QStringList{u"192.0.2.1/32"_qs, u"2001:db8::4/128"_qs}));
}

TEST(ProxyShareLinks, NeedAPortAndBothCredentials)
{
    ProxyModel proxy = purchased(5, u"192.0.2.5"_qs, {}, 3128, 0, u"us er"_qs, u"pä/ss"_qs);
    EXPECT_EQ(ProxyShareLinks::http(proxy), u"http://us%20er:p%C3%A4%2Fss@192.0.2.5:3128#http-5"_qs);
    EXPECT_EQ(ProxyShareLinks::socks5(proxy), std::nullopt);
    proxy.password.clear();
    EXPECT_EQ(ProxyShareLinks::http(proxy), std::nullopt);
    EXPECT_EQ(ProxyShareLinks::httpWithoutCredentials(proxy), std::nullopt) << "a user name is still a credential";
}

TEST(ShareLinkExtractor, FindsTheLinkInAServerAnswer)
{
    const struct {
        const char *answer;
        std::optional<const char *> link;
    } cases[] = {
        {R"(null)", std::nullopt},
        {R"("vless://id@h:443?x=1#n")", "vless://id@h:443?x=1#n"},
        {R"("  'SS://YWJj@h:1'  ")", "SS://YWJj@h:1"},
        {R"("\"shadowsocks://m:p@h:1\"")", "shadowsocks://m:p@h:1"},
        {R"("Your link: vless://id@h:443 enjoy")", "vless://id@h:443"},
        {"\"Your link: vless://id@h:443\u00a0enjoy\"", "vless://id@h:443"},
        {"\"vless://id@h:443\u3000or ss://other@h\"", "vless://id@h:443"},
        {R"("trojan://p@h:443")", std::nullopt},
        {R"({"data": "vless://data@h", "link": "ss://link@h"})", "ss://link@h"},
        {R"({"other": 5, "message": "vless://any@h"})", "vless://any@h"},
        {R"({"link": "not a link", "result": {"items": [1, {"uri": "ss://deep@h"}]}})", "ss://deep@h"},
        {R"([[], {"x": null}, "vless://third@h", "vless://fourth@h"])", "vless://third@h"},
        {R"(42)", std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ShareLinkExtractor::extractShareLink(Json::parse(c.answer)),
                  c.link ? std::optional<QString>(QString::fromUtf8(*c.link)) : std::nullopt)
            << c.answer;
    }
    Json deep = "vless://too@deep";
    for (int i = 0; i < 100000; ++i) {
        Json wrapper = Json::array();
        wrapper.push_back(std::move(deep));
        deep = std::move(wrapper);
    }
    EXPECT_EQ(ShareLinkExtractor::extractShareLink(deep), std::nullopt) << "a very deep answer is no crash";
}

TEST(ShareLinkExtractor, RetagsTheLink)
{
    EXPECT_EQ(ShareLinkExtractor::withOutboundTag(u"  vless://id@h:443?x=1#Old name #2  "_qs, u"vless-12"_qs),
              u"vless://id@h:443?x=1#vless-12"_qs);
    EXPECT_EQ(ShareLinkExtractor::withOutboundTag(u"ss://m:p@h:1"_qs, u"ss 1"_qs), u"ss://m:p@h:1#ss%201"_qs);
    EXPECT_EQ(ShareLinkExtractor::withOutboundTag(u"ss://aes-128-gcm:pa#ss@h:1#name"_qs, u"ss-3"_qs),
              u"ss://aes-128-gcm:pa#ss@h:1#ss-3"_qs)
        << "a \"#\" inside the password is not the name";
}

TEST(PrettyJson, WritesExactlyWhatTheLibraryWritesIndentedAndCompact)
{
    const Json document = Json::parse(R"({"empty":{},"list":[],"nested":{"a":[1,-2,{"b":null}],"t":true,"f":false},
        "text":"plain","escapes":"q\"b\\s/\n\t\u0001","unicode":"Мир 😀","float":1.5,"big":18446744073709551615,
        "negative":-9223372036854775808,"arrays":[[],[[]],{}],
        "k\"ey":["\u0002\u0003","é","\"\"\"\"","Ж",""]})");
    EXPECT_EQ(prettyJson(document).toStdString(), document.dump(2));
    EXPECT_EQ(compactJson(document).toStdString(), document.dump());
    // Long texts go through sixteen bytes at a time: a byte that needs escaping or is not ASCII
    // at each edge of those blocks.
    const Json longTexts = Json::parse(R"(["sixteen-bytes!!","0123456789abcde\"","0123456789abcdef\\tail",
        "0123456789abcdefghijklmnopqrstu\u001f","0123456789abcdefghijklmnopé","\n123456789abcdefghij",
        "plain text that runs on for well over thirty-two bytes \u007f","0123456789abcdefghijklmnopqrstuv"])");
    EXPECT_EQ(prettyJson(longTexts).toStdString(), longTexts.dump(2));
    EXPECT_EQ(compactJson(longTexts).toStdString(), longTexts.dump());
    EXPECT_EQ(prettyJson(Json::array()).toStdString(), "[]");
    EXPECT_EQ(prettyJson(Json("x")).toStdString(), "\"x\"");
}

TEST(PrettyJson, EveryTextLengthWithAnEscapeAtEveryPlace)
{
    // Texts are read in vectors whose halves overlap differently for each length: a byte that
    // needs escaping or is not ASCII must be found wherever it sits, and plain texts of every
    // length must come out whole.
    Json texts = Json::array();
    for (size_t length = 0; length <= 40; ++length) {
        std::string plain;
        for (size_t i = 0; i < length; ++i)
            plain += char('a' + i % 26);
        texts.push_back(plain);
        for (size_t at = 0; at < length; ++at) {
            for (const char *special : {"\"", "\\", "\x01", "\xC3\xA9"}) {
                std::string text = plain;
                text.replace(at, 1, special);
                texts.push_back(text);
            }
        }
    }
    EXPECT_EQ(prettyJson(texts).toStdString(), texts.dump(2));
    EXPECT_EQ(compactJson(texts).toStdString(), texts.dump());
}

// A size limit is checked against this count before a text is written, so it must never be more
// than the text turns out to take, and it is exact where nothing needs an escape.
TEST(PrettyJson, CountsNoMoreBytesThanTheTextTakes)
{
    struct Case {
        const char *name;
        Json document;
        bool exact;
    };
    const std::vector<Case> cases{
        {"plain ASCII", Json::parse(R"({"a":[1,-2,{"b":null}],"t":true,"s":"text","e":{},"l":[]})"), true},
        {"non-ASCII text and keys", Json::parse(R"({"ключ":"Мир 😀","é":["Ж"]})"), true},
        {"escapes", Json::parse(R"({"k\"ey":"q\"b\\s\n\t\u0001"})"), false},
        {"invalid UTF-8 replaced", Json(std::string("a\xFF\xFE" "b")), false},
        {"floating-point numbers", Json::parse(R"([1.5,-0.25,1e300])"), true},
    };
    for (const auto &c : cases) {
        const std::int64_t pretty = prettyJson(c.document).toUtf8().size();
        const std::int64_t compact = compactJson(c.document).toUtf8().size();
        EXPECT_LE(prettyJsonMinUtf8Bytes(c.document), pretty) << c.name;
        EXPECT_LE(compactJsonMinUtf8Bytes(c.document), compact) << c.name;
        if (c.exact) {
            EXPECT_EQ(prettyJsonMinUtf8Bytes(c.document), pretty) << c.name;
            EXPECT_EQ(compactJsonMinUtf8Bytes(c.document), compact) << c.name;
        } else {
            EXPECT_LT(prettyJsonMinUtf8Bytes(c.document), pretty) << c.name;
        }
    }
}

// The daemon takes one message of bounded size: the indented text while it fits, else the same
// document compact, else nothing. Sizes count UTF-8 bytes, not UTF-16 units.
TEST(SingboxConfigBuilderLimit, IndentedWhileItFitsThenCompactThenNothing)
{
    // A Cyrillic user name takes two bytes a letter in UTF-8.
    const ProxyModel proxy = local(3, u"192.168.1.50"_qs, 1080, TypeProxyEnum::socks, u"пользователь"_qs, u"pw"_qs);
    const QString pretty = SingboxConfigBuilder::buildConfig(TypeProxyEnum::socks, proxy, {}, {proxy});
    const std::int64_t prettyBytes = pretty.toUtf8().size();
    const std::int64_t compactBytes = std::int64_t(Json::parse(pretty.toStdString()).dump().size());
    ASSERT_LT(compactBytes, prettyBytes);
    ASSERT_GT(prettyBytes, pretty.size());

    struct Case {
        const char *name;
        std::int64_t limit;
        std::optional<int> indent;
    };
    const Case cases[] = {
        {"room to spare", prettyBytes + 1000, 2},
        {"exactly the indented text", prettyBytes, 2},
        {"one byte short of it", prettyBytes - 1, -1},
        {"the UTF-16 length of it", pretty.size(), -1},
        {"exactly the compact text", compactBytes, -1},
        {"one byte short of that", compactBytes - 1, std::nullopt},
        {"nothing", 0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto text = SingboxConfigBuilder::buildConfigWithin(c.limit, TypeProxyEnum::socks, proxy, {}, {proxy});
        ASSERT_EQ(text.has_value(), c.indent.has_value());
        if (text) {
            EXPECT_EQ(text->toStdString(), Json::parse(pretty.toStdString()).dump(*c.indent));
        }
    }
}

} // namespace
