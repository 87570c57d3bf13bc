#include "tessel_singbox_client/parser/share_parser.h"

#include "tessel_singbox_client/parser/tests/parse_error.h"
#include "tessel_singbox_client/parser/tests/test_printers.h"

#include <gtest/gtest.h>

using namespace tessel::singbox;

namespace {

QString errorOf(const QString &input)
{
    return tessel::singbox::errorOf([&input] { (void)ShareParser::parse(input); });
}

// The imported outbounds: the profile's outbounds without its own selector and direct outbound.
Json importedOutbounds(const QString &input)
{
    const Json config = ShareParser::parse(input).config;
    Json outbounds = config.at("outbounds");
    EXPECT_EQ(outbounds.front().value("tag", ""), "proxy");
    EXPECT_EQ(outbounds.back().value("tag", ""), "direct");
    return Json(outbounds.begin() + 1, outbounds.end() - 1);
}

std::vector<std::string> tagsOf(const Json &outbounds)
{
    std::vector<std::string> tags;
    for (const Json &outbound : outbounds)
        tags.push_back(outbound.at("tag").get<std::string>());
    return tags;
}

using Tags = std::vector<std::string>;

TEST(ShareParser, ByteOrderMarkBlankLinesAndComments)
{
    const Json outbounds = importedOutbounds(u"\uFEFF\n\n  # a comment\n// another\r\n vless://id@h.example:443#one \r\n\n"_qs);
    ASSERT_EQ(outbounds.size(), 1u);
    EXPECT_EQ(outbounds[0].dump(), R"({"type":"vless","tag":"one","server":"h.example","server_port":443,"uuid":"id"})");
}

TEST(ShareParser, LinesEndAtLineFeedsReturnsOrBoth)
{
    const Json outbounds = importedOutbounds(u"vless://a@h#one\rvless://b@h#two\r\nvless://c@h#three\n\rvless://d@h#four"_qs);
    EXPECT_EQ(tagsOf(outbounds), (Tags{"one", "two", "three", "four"}));
}

TEST(ShareParser, TagsAreUniqueSanitisedAndNeverReserved)
{
    const Json outbounds = importedOutbounds(
        u"vless://a@h#name\nvless://b@h#name\nvless://c@h#name\nvless://d@h#proxy\nvless://e@h#direct\n"
        "vless://f@h\nvless://g@h\nvless://h@h#%22%01%02\nvless://i@h#a%20%20%09b%20"_qs);
    EXPECT_EQ(tagsOf(outbounds),
              (Tags{"name", "name-2", "name-3", "proxy-2", "direct-2", "vless", "vless-2", "vless-3", "a b"}));
}

TEST(ShareParser, Base64SubscriptionsAreUnwrappedAtMostTwice)
{
    const QString once = u"dmxlc3M6Ly9pZDFAYS5leGFtcGxlOjQ0MyNBCnNzOi8vYWVzLTEyOC1nY206cHdAYi5leGFtcGxlOjgzODgjQg=="_qs;
    const QString twice =
        u"ZG14bGMzTTZMeTlwWkRGQVlTNWxlR0Z0Y0d4bE9qUTBNeU5CQ25Oek9pOHZZV1Z6TFRFeU9DMW5ZMjA2Y0hkQVlpNWxlR0Z0Y0d4bE9qZ3pPRGdqUWc9PQ=="_qs;
    const QString thrice =
        u"WkcxNGJHTXpUVFpNZVRsd1drUkdRVmxUTld4bFIwWjBZMGQ0YkU5cVVUQk5lVTVDUTI1T2VrOXBPSFpaVjFaNlRGUkZlVTlETVc1Wk1qQTJZMGhr"
        "UVZscE5XeGxSMFowWTBkNGJFOXFaM3BQUkdkcVVXYzlQUT09"_qs;
    EXPECT_EQ(tagsOf(importedOutbounds(once)), (Tags{"A", "B"}));
    EXPECT_EQ(tagsOf(importedOutbounds(u"  "_qs + once.left(20) + u"\n"_qs + once.mid(20) + u"  "_qs)), (Tags{"A", "B"}))
        << "line breaks inside the base64 text";
    EXPECT_EQ(tagsOf(importedOutbounds(twice)), (Tags{"A", "B"}));
    // Three layers are not unwrapped; the leftover base64 line names no credentials.
    EXPECT_EQ(errorOf(thrice), u"Unsupported share scheme \"***\""_qs);
}

TEST(ShareParser, TextHoldingASchemeIsNeverBase64Decoded)
{
    EXPECT_EQ(errorOf(u"dmxlc3M6Ly9pZDFAYS5leGFtcGxlOjQ0MyNB\nfoo://x"_qs),
              u"Unsupported share scheme \"***\"; Unsupported share scheme \"foo\""_qs);
}

TEST(ShareParser, OneGoodLineIsEnough)
{
    const Json outbounds = importedOutbounds(u"foo://x\nssr://y\nvless://id@h#ok\nvmess://e25vdCBqc29u"_qs);
    EXPECT_EQ(tagsOf(outbounds), (Tags{"ok"})) << "a broken VMess payload does not end the import";
}

TEST(ShareParser, FailureTexts)
{
    const struct {
        QString input;
        QString message;
    } cases[] = {
        {u""_qs, u"Share input is empty"_qs},
        {u"\uFEFF \n\t"_qs, u"Share input is empty"_qs},
        {u"# only\n// comments"_qs, u"No share links found in input"_qs},
        {u"foo://a\nwg://b"_qs,
         u"Unsupported share scheme \"foo\"; WireGuard is a sing-box endpoint (not an outbound) and is not imported from share links"_qs},
        {u"[1, {\"type\": \"selector\", \"tag\": \"s\"}, {\"type\": \"wireguard\"}]"_qs,
         u"JSON array did not contain any sing-box outbounds"_qs},
        {u"{\"proxies\": []}"_qs,
         u"Clash JSON/YAML subscriptions are not supported; import a sing-box JSON config or share URIs "
         "(vmess/vless/ss/trojan/hy2/\u2026)"_qs},
        {u"{\"outbounds\": [{\"type\": \"direct\", \"tag\": \"d\"}, {\"tag\": \"no-type\"}]}"_qs,
         u"sing-box JSON has no proxy outbounds to import"_qs},
        {u"{\"name\": \"not share input\"}"_qs, u"Unsupported share scheme \"{\"name\": \"not share input\"}\""_qs},
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorOf(c.input), c.message) << c.input.toStdString();
}

TEST(ShareParser, JsonNestedDeeperThanAnyConfigurationIsRefused)
{
    // Printing such a value would recurse once per level and exhaust the stack.
    const auto nested = [](int levels) { return QString(levels, u'[') + QString(levels, u']'); };
    const QString deepOutbound = u"[{\"type\": \"socks\", \"server\": \"h\", \"server_port\": 1, \"x\": "_qs
                                 + nested(100000) + u"}]"_qs;
    EXPECT_EQ(errorOf(deepOutbound), u"JSON input is nested too deeply"_qs);
    const QString deepPayload = u"{\"add\": \"h\", \"port\": \"1\", \"id\": \"u\", \"x\": "_qs + nested(100000)
                                + u"}"_qs;
    EXPECT_EQ(errorOf(u"vmess://"_qs + QString::fromLatin1(deepPayload.toUtf8().toBase64())),
              u"VMess JSON payload is nested too deeply"_qs);

    // Nesting of an ordinary depth is imported as usual.
    const Json outbounds = importedOutbounds(u"[{\"type\": \"socks\", \"tag\": \"s\", \"server\": \"h\", "
                                             "\"server_port\": 1, \"x\": "_qs
                                             + nested(20) + u"}]"_qs);
    EXPECT_EQ(tagsOf(outbounds), (Tags{"s"}));
}

TEST(ShareParser, ErrorTextsCarryNoCredentials)
{
    const QString message = errorOf(
        u"vless://uuid-SECRET@[2001:db8::1\nsocks5://user:pw-SECRET@h:99999\nss://aes-128-gcm:pw-SECRET@:1\n"
        "hy2://h:0?password=pw-SECRET\nuser:pw-SECRET@host"_qs);
    EXPECT_FALSE(message.contains(u"SECRET"_qs)) << message.toStdString();
    EXPECT_TRUE(message.startsWith(u"Invalid IPv6 host in vless://***@[2001:db8::1; Invalid port in socks5://***@h:99999"_qs))
        << message.toStdString();
}

TEST(ShareParser, ACompleteConfigurationIsReturnedAsGiven)
{
    const std::string config =
        R"({"log":{"level":"warn"},"outbounds":[{"type":"direct","tag":"direct"}],"route":{"final":"direct"},"zeta":1,"alpha":[1.5,true,null]})";
    EXPECT_EQ(ShareParser::parse(QString::fromStdString(config)).config.dump(), config);
}

TEST(ShareParser, JsonOutboundsAreTaggedAndAssembled)
{
    const Json fromArray = importedOutbounds(
        u"[{\"type\":\"selector\",\"tag\":\"s\"},{\"type\":\"vless\",\"tag\":\"proxy\",\"server\":\"a.example\"},"
        "{\"type\":\"socks\",\"server\":\"1.2.3.4\"},{\"type\":\"socks\",\"tag\":\"\"},{\"type\":\"wireguard\"},7]"_qs);
    EXPECT_EQ(tagsOf(fromArray), (Tags{"proxy-2", "socks", "socks-2"}));

    const Json fromConfig = importedOutbounds(
        u"{\"outbounds\":[{\"type\":\"wireguard\",\"tag\":\"wg\"},{\"tag\":\"no-type\"},{\"type\":\"dns\"},"
        "{\"type\":\"urltest\",\"tag\":\"auto\"},{\"tag\":\"x\",\"type\":\"http\"}]}"_qs);
    EXPECT_EQ(tagsOf(fromConfig), (Tags{"wg", "x"})) << "an outbounds list that is not a whole configuration";

    const Json single = importedOutbounds(u"{\"type\":\"trojan\",\"server\":\"t.example\",\"password\":\"p\"}"_qs);
    EXPECT_EQ(single.dump(), R"([{"type":"trojan","server":"t.example","password":"p","tag":"trojan"}])");
}

TEST(ShareParser, Base64WrappedJsonIsRead)
{
    // {"type":"socks","tag":"s","server":"1.2.3.4","server_port":1080}
    const Json outbounds =
        importedOutbounds(u"eyJ0eXBlIjoic29ja3MiLCJ0YWciOiJzIiwic2VydmVyIjoiMS4yLjMuNCIsInNlcnZlcl9wb3J0IjoxMDgwfQ"_qs);
    EXPECT_EQ(tagsOf(outbounds), (Tags{"s"}));
}

TEST(ShareParser, KnownOutboundTypes)
{
    for (const char *type : {"anytls", "http", "hysteria", "hysteria2", "naive", "shadowsocks", "shadowtls", "snell",
                             "socks", "ssh", "trojan", "tuic", "vless", "vmess", "direct", "block", "selector",
                             "urltest", "tor"})
        EXPECT_TRUE(isKnownOutboundType(QString::fromLatin1(type))) << type;
    for (const char *type : {"wireguard", "dns", "VLESS", ""})
        EXPECT_FALSE(isKnownOutboundType(QString::fromLatin1(type))) << type;
}

} // namespace
