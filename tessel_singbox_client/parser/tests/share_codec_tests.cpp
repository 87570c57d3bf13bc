#include "tessel_singbox_client/parser/share_codec.h"
#include "tessel_singbox_client/parser/tag_allocator.h"

#include "tessel_singbox_client/parser/tests/parse_error.h"
#include "tessel_singbox_client/parser/tests/test_printers.h"

#include <gtest/gtest.h>

using namespace tessel::singbox;

namespace {

struct UriCase {
    const char *link;
    std::optional<QString> userInfo;
    QString host;
    int port;
    QString path;
    QString name;
};

class ShareUriSplit : public ::testing::TestWithParam<UriCase> {};

TEST_P(ShareUriSplit, SplitsIntoParts)
{
    const UriCase &c = GetParam();
    const ShareUri uri = parseShareUri(QString::fromUtf8(c.link));
    EXPECT_EQ(uri.userInfo, c.userInfo);
    EXPECT_EQ(uri.host, c.host);
    EXPECT_EQ(uri.port, c.port);
    EXPECT_EQ(uri.path, c.path);
    EXPECT_EQ(uri.name, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Links, ShareUriSplit,
    ::testing::Values(
        UriCase{"vless://id@host", u"id"_qs, u"host"_qs, 443, {}, {}},
        UriCase{"foo://h", std::nullopt, u"h"_qs, 443, {}, {}},
        UriCase{"http://h:abc", std::nullopt, u"h"_qs, 80, {}, {}},
        UriCase{"socks://h", std::nullopt, u"h"_qs, 1080, {}, {}},
        UriCase{"ssh://h", std::nullopt, u"h"_qs, 22, {}, {}},
        UriCase{"snell://h", std::nullopt, u"h"_qs, 8388, {}, {}},
        UriCase{"socks5://h:1", std::nullopt, u"h"_qs, 1, {}, {}},
        UriCase{"socks5://h:65535", std::nullopt, u"h"_qs, 65535, {}, {}},
        UriCase{"  VLESS://id@[2001:db8::1]:8443/p/q?x=1#n  ", u"id"_qs, u"2001:db8::1"_qs, 8443, u"/p/q"_qs, u"n"_qs},
        UriCase{"vless://id@[::1]", u"id"_qs, u"::1"_qs, 443, {}, {}},
        // The last "@" before the host ends the user info.
        UriCase{"ss://m:p@ss@h:1", u"m:p@ss"_qs, u"h"_qs, 1, {}, {}},
        // "/", "?", "#" and "+" inside an unencoded password survive.
        UriCase{"socks5://user:pa/ss?w#r+d@h.example:1080#n", u"user:pa/ss?w#r+d"_qs, u"h.example"_qs, 1080, {},
                u"n"_qs},
        // An "@" in the name or in a query value is not the user info's end.
        UriCase{"vless://id@h:443?sni=s#me@home", u"id"_qs, u"h"_qs, 443, {}, u"me@home"_qs},
        UriCase{"hy2://pw@h:443?obfs-password=a@b", u"pw"_qs, u"h"_qs, 443, {}, {}},
        // The first "@" followed by a host ends the user info, so without user info an "@" in
        // the query that is followed by a host-like text reads as the user info's end.
        UriCase{"http://h:80/?x=a@b", u"h:80/?x=a"_qs, u"b"_qs, 80, {}, {}},
        // The whole user info is decoded; "+" stays in it.
        UriCase{"socks5://us%3Aer:p+w@h", u"us:er:p+w"_qs, u"h"_qs, 1080, {}, {}},
        UriCase{"vless://id@h#a+b%2B%20c", u"id"_qs, u"h"_qs, 443, {}, u"a b+ c"_qs},
        UriCase{"vless://id@h#%D0%9C%D0%B8%D1%80", u"id"_qs, u"h"_qs, 443, {}, QString::fromUtf8("Мир")}));

struct CredentialsCase {
    const char *link;
    std::optional<QString> user;
    std::optional<QString> password;
    QString host;
    int port;
    QString path;
    QString name;
};

class ShareUriCredentials : public ::testing::TestWithParam<CredentialsCase> {};

TEST_P(ShareUriCredentials, TheFirstAtFollowedByAHostEndsTheUserInfo)
{
    const CredentialsCase &c = GetParam();
    const ShareUri uri = parseShareUri(QString::fromUtf8(c.link));
    EXPECT_EQ(uri.user(), c.user);
    EXPECT_EQ(uri.password(), c.password);
    EXPECT_EQ(uri.host, c.host);
    EXPECT_EQ(uri.port, c.port);
    EXPECT_EQ(uri.path, c.path);
    EXPECT_EQ(uri.name, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Links, ShareUriCredentials,
    ::testing::Values(
        // "@" in the path, query and name belongs there, not to the user info.
        CredentialsCase{"http://user:pass@proxy.example:8080/a@b", u"user"_qs, u"pass"_qs, u"proxy.example"_qs, 8080,
                        u"/a@b"_qs, {}},
        CredentialsCase{"http://user:pass@proxy.example/a@b.example:81", u"user"_qs, u"pass"_qs,
                        u"proxy.example"_qs, 80, u"/a@b.example:81"_qs, {}},
        CredentialsCase{"socks5://u:p@h.example:1080?note=a@b.example", u"u"_qs, u"p"_qs, u"h.example"_qs, 1080, {}, {}},
        CredentialsCase{"socks://u:p@h.example#me@home.example", u"u"_qs, u"p"_qs, u"h.example"_qs, 1080, {},
                        u"me@home.example"_qs},
        CredentialsCase{"vless://0f1e2d3c@host.example:443/path@x?type=ws", u"0f1e2d3c"_qs, std::nullopt,
                        u"host.example"_qs, 443, u"/path@x"_qs, {}},
        CredentialsCase{"vless://id@host.example:443?path=%2Fws@x.example#n@y.example:1", u"id"_qs, std::nullopt,
                        u"host.example"_qs, 443, {}, u"n@y.example:1"_qs},
        CredentialsCase{"trojan://pw@t.example:443/a@b?sni=s@c#d@e", u"pw"_qs, std::nullopt, u"t.example"_qs, 443,
                        u"/a@b"_qs, u"d@e"_qs},
        // "/", "?", "#" and "@" written plainly inside a password stay in it.
        CredentialsCase{"socks5://u:p/w@h.example:1", u"u"_qs, u"p/w"_qs, u"h.example"_qs, 1, {}, {}},
        CredentialsCase{"socks5://u:12/w@h.example:1", u"u"_qs, u"12/w"_qs, u"h.example"_qs, 1, {}, {}},
        CredentialsCase{"http://u:p?w@h.example:2/x", u"u"_qs, u"p?w"_qs, u"h.example"_qs, 2, u"/x"_qs, {}},
        CredentialsCase{"http://u:p#w@h.example:3#n", u"u"_qs, u"p#w"_qs, u"h.example"_qs, 3, {}, u"n"_qs},
        CredentialsCase{"trojan://p@w@h.example:4?sni=a@b", u"p@w"_qs, std::nullopt, u"h.example"_qs, 4, {}, {}},
        CredentialsCase{"socks5://u:p@@w@h.example:5/a@b", u"u"_qs, u"p@@w"_qs, u"h.example"_qs, 5, u"/a@b"_qs, {}},
        // The written user info is split at its first ":" before each half is decoded.
        CredentialsCase{"socks5://a%3Ab:pw@h.example:1080", u"a:b"_qs, u"pw"_qs, u"h.example"_qs, 1080, {}, {}},
        CredentialsCase{"http://a%3Ab%40c:p%3Aw%23@h.example:8080", u"a:b@c"_qs, u"p:w#"_qs, u"h.example"_qs, 8080,
                        {}, {}},
        CredentialsCase{"socks5://user:pa:ss@h", u"user"_qs, u"pa:ss"_qs, u"h"_qs, 1080, {}, {}},
        CredentialsCase{"socks5://%3A:%3A@h", u":"_qs, u":"_qs, u"h"_qs, 1080, {}, {}},
        CredentialsCase{"socks5://us%ZZ:p%4@h", u"us%ZZ"_qs, u"p%4"_qs, u"h"_qs, 1080, {}, {}},
        // IPv6 hosts after user info.
        CredentialsCase{"http://u:p@[2001:db8::1]:8080/a@[::2]:1", u"u"_qs, u"p"_qs, u"2001:db8::1"_qs, 8080,
                        u"/a@[::2]:1"_qs, {}},
        CredentialsCase{"socks5://u:p@x@[::1]", u"u"_qs, u"p@x"_qs, u"::1"_qs, 1080, {}, {}},
        CredentialsCase{"vless://id@[fe80::1]?sni=a@[::2]#n@[::3]", u"id"_qs, std::nullopt, u"fe80::1"_qs, 443, {},
                        u"n@[::3]"_qs}));

TEST(ShareUri, DerivedUserAndPassword)
{
    const ShareUri withColon = parseShareUri(u"socks5://user:pa:ss@h"_qs);
    EXPECT_EQ(withColon.user(), u"user"_qs);
    EXPECT_EQ(withColon.password(), u"pa:ss"_qs);
    const ShareUri withoutColon = parseShareUri(u"socks5://user@h"_qs);
    EXPECT_EQ(withoutColon.user(), u"user"_qs);
    EXPECT_EQ(withoutColon.password(), std::nullopt);
    const ShareUri none = parseShareUri(u"socks5://h"_qs);
    EXPECT_EQ(none.user(), std::nullopt);
    EXPECT_EQ(none.password(), std::nullopt);
}

TEST(ShareUri, ALongRunOfAtSignsInThePathLeavesTheHostInPlace)
{
    // Every "@" is tried as the end of the user info; long runs must still be read whole.
    for (const QString &run : {QString(200000, u'@'), u"@["_qs.repeated(100000)}) {
        const ShareUri uri = parseShareUri(u"socks5://h.example:1080/"_qs + run);
        EXPECT_EQ(uri.userInfo, std::nullopt);
        EXPECT_EQ(uri.host, u"h.example"_qs);
        EXPECT_EQ(uri.port, 1080);
        EXPECT_EQ(uri.path.size(), run.size() + 1);
    }
}

TEST(ShareUri, RefusalsNameTheLinkWithoutItsCredentials)
{
    const struct {
        const char *link;
        const char *message;
    } cases[] = {
        {"not a link", "Not a share URI: not a link"},
        {"://x", "Not a share URI: ://x"},
        {"vless://secret-id@[2001:db8::1", "Invalid IPv6 host in vless://***@[2001:db8::1"},
        {"vless://secret-id@:443", "Missing host in vless://***@:443"},
        {"socks://h:0", "Invalid port in socks://h:0"},
        {"socks://user:secret@h:65536", "Invalid port in socks://***@h:65536"},
        {"vless://h:0?uuid=secret&sni=x", "Invalid port in vless://h:0?uuid=***&sni=x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorOf([&] { (void)parseShareUri(QString::fromUtf8(c.link)); }), QString::fromUtf8(c.message))
            << c.link;
}

TEST(Query, KeysIgnoreCaseAndTheLastOccurrenceWins)
{
    const Query query = Query::parse(u"SNI=a&&=skipped&sni=b&Flag&list=%20x%20,;y;&n=%2042%20&k=a+b%2B&%20Header%54ype=h&headertype=t"_qs);
    EXPECT_EQ(query.get(u"sni"), u"b"_qs);
    EXPECT_EQ(query.get(u"SnI"), u"b"_qs);
    EXPECT_TRUE(query.has(u"flag"));
    EXPECT_EQ(query.get(u"flag"), QString());
    EXPECT_EQ(query.getAny({u"flag", u"sni"}), u"b"_qs) << "an empty value is skipped by getAny";
    EXPECT_EQ(query.list({u"list"}), (QStringList{u"x"_qs, u"y"_qs}));
    EXPECT_EQ(query.integer({u"n"}), 42);
    EXPECT_EQ(query.integer({u"sni"}), std::nullopt);
    EXPECT_EQ(query.get(u"k"), u"a b+"_qs);
    EXPECT_EQ(query.get(u"headerType"), u"t"_qs) << "an encoded key is decoded, trimmed and lowered before it is compared";
    EXPECT_EQ(query.size(), 6u);
}

TEST(Query, KeysOfLengthsSixtyFourApartStayApart)
{
    const QString longKey(65, u'k');
    const Query query = Query::parse(u"k=short&"_qs + longKey + u"=long&"_qs + longKey + u"=last"_qs);
    EXPECT_EQ(query.get(u"k"), u"short"_qs);
    EXPECT_EQ(query.get(longKey), u"last"_qs);
    EXPECT_FALSE(query.has(QString(64, u'k')));
    EXPECT_EQ(query.size(), 2u);
}

TEST(Query, FlagIsDecidedByTheFirstKeyPresent)
{
    const Query query = Query::parse(u"a=0&b=1&bare"_qs);
    EXPECT_FALSE(query.flag({u"a", u"b"}));
    EXPECT_TRUE(query.flag({u"missing", u"b"}));
    EXPECT_TRUE(query.flag({u"bare"}));
    EXPECT_FALSE(query.flag({u"missing"}));
    EXPECT_FALSE(query.explicitFlag({u"bare"})) << "a key without a value is not an explicit true";
    EXPECT_TRUE(query.explicitFlag({u"b"}));
}

TEST(ShareValues, Truthy)
{
    EXPECT_FALSE(isTruthy(std::nullopt));
    for (const char *yes : {"", " ", "1", "TRUE", " yes ", "On"})
        EXPECT_TRUE(isTruthy(QString::fromUtf8(yes))) << yes;
    for (const char *no : {"0", "false", "no", "off", "2"})
        EXPECT_FALSE(isTruthy(QString::fromUtf8(no))) << no;
}

TEST(ShareValues, DecodeComponentGivesTheTextBackOnFailure)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"a+b", "a b"},          {"a%2Bb", "a+b"},       {"100%", "100%"},
        {"a+b%ZZ", "a+b%ZZ"},    {"%FF", "%FF"},         {"%E0%A4%A", "%E0%A4%A"},
        {"%C3%A9t%C3%A9", "été"}, {"Мир+1", "Мир 1"},    {"plain", "plain"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decodeComponent(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(encodeComponent(u"a b/ü-_.!~*'()"_qs), u"a%20b%2F%C3%BC-_.!~*'()"_qs);
}

TEST(ShareValues, TolerantBase64)
{
    const struct {
        const char *in;
        std::optional<const char *> out;
    } cases[] = {
        {"YWJj", "abc"}, {"YWI", "ab"}, {"YQ", "a"}, {" YW\nJj\t", "abc"}, {"Y", std::nullopt},
        {"", std::nullopt}, {"   ", std::nullopt}, {"/w==", std::nullopt} /* not UTF-8 */,
        {"YQ==YQ==", std::nullopt}, {"YW*j", std::nullopt}, {"w6k", "é"}, {"w6k=", "é"},
        {"Pz8_", "???"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decodeBase64(QString::fromUtf8(c.in)),
                  c.out ? std::optional<QString>(QString::fromUtf8(*c.out)) : std::nullopt)
            << c.in;
    EXPECT_EQ(decodeBase64(u"LV8-"_qs), u"-_>"_qs) << "\"-\" and \"_\" read as \"+\" and \"/\"";
}

TEST(ShareValues, SplitMethodPassword)
{
    const MethodPassword split = splitMethodPassword(u"aes-128-gcm:p:w"_qs);
    EXPECT_EQ(split.method, u"aes-128-gcm"_qs);
    EXPECT_EQ(split.password, u"p:w"_qs);
    for (const char *bad : {":p", "m:", "mp", ""})
        EXPECT_EQ(errorOf([&] { (void)splitMethodPassword(QString::fromUtf8(bad)); }),
                  u"Expected method:password in user info"_qs)
            << bad;
}

TEST(ShareValues, CompactDropsEmptyValuesRecursively)
{
    const Json input = Json::parse(R"({"a":false,"b":true,"c":0,"d":1,"e":"","f":"x","g":[],"h":{"i":null,"j":{}},
        "k":{"l":1,"m":0},"n":0.0,"o":[0]})");
    EXPECT_EQ(compact(input).dump(), R"({"b":true,"d":1,"f":"x","k":{"l":1},"o":[0]})");
}

TEST(ShareValues, Durations)
{
    const struct {
        const char *in;
        std::optional<const char *> out;
    } cases[] = {
        {"10", "10s"}, {" 1.5 ", "1.5s"}, {"00", "00s"}, {"1H", "1h"}, {"0", "0"}, {"500MS", "500ms"},
        {"1h30m", "1h30m"}, {"-1.5s", "-1.5s"}, {".5s", ".5s"}, {"5µs", "5µs"}, {"5μs", "5μs"},
        {"", std::nullopt}, {"   ", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseDuration(QString::fromUtf8(c.in)),
                  c.out ? std::optional<QString>(QString::fromUtf8(*c.out)) : std::nullopt)
            << c.in;
    EXPECT_EQ(parseDuration(std::nullopt), std::nullopt);
    for (const char *bad : {"10 s", "abc", "1.", "10sec", "s"})
        EXPECT_EQ(errorOf([&] { (void)parseDuration(QString::fromUtf8(bad)); }),
                  u"Invalid duration \""_qs + QString::fromUtf8(bad) + u"\" (expected e.g. 10s, 1h, 500ms)"_qs)
            << bad;
}

TEST(ShareValues, IntegersAndIpLiterals)
{
    EXPECT_EQ(parseInteger(u"+42"), 42);
    EXPECT_EQ(parseInteger(u"-7"), -7);
    EXPECT_EQ(parseInteger(u"9223372036854775807"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(parseInteger(u"-9223372036854775808"), std::numeric_limits<qint64>::min());
    // Twenty digits would wrap round to a small number if the overflow were checked too late.
    for (QStringView bad : {u"", u"-", u" 1", u"1.0", u"9223372036854775808", u"-9223372036854775809",
                            u"18446744073709551620", u"184467440737095516170", u"0x10"})
        EXPECT_EQ(parseInteger(bad), std::nullopt) << bad.toString().toStdString();
    EXPECT_TRUE(isIpv4Literal(u"10.0.0.255"));
    for (QStringView notIp : {u"10.0.0.256", u"1.2.3", u"1.2.3.4.5", u"a.b.c.d", u"1..2.3", u"1234.1.1.1"})
        EXPECT_FALSE(isIpv4Literal(notIp)) << notIp.toString().toStdString();
    EXPECT_TRUE(looksLikeIpLiteral(u"fe80::1"));
}

TEST(ShareValues, Utf8TextOfAnyLengthAndContent)
{
    // ASCII goes eight units at a time: a wider character at each edge of those blocks, and
    // texts ending just before, on and after a block.
    for (int length = 0; length <= 20; ++length) {
        const QString ascii = QString(length, QLatin1Char('a'));
        EXPECT_EQ(toUtf8String(ascii), ascii.toStdString()) << length;
        for (int at = 0; at < length; ++at) {
            for (const QChar wide : {QChar(0x80), QChar(0x416), QChar(0xFFFD)}) {
                QString text = ascii;
                text[at] = wide;
                EXPECT_EQ(toUtf8String(text), text.toUtf8().toStdString()) << length << " " << at;
            }
        }
    }
    EXPECT_EQ(toUtf8String(u"emoji 😀 after eight units"), "emoji \xF0\x9F\x98\x80 after eight units");
}

TEST(ShareValues, MaskingKeepsEverythingButCredentials)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"vless://uuid-secret@h:443?sni=x#n", "vless://***@h:443?sni=x#n"},
        {"socks5://u:p/w?x#y@h:1#n", "socks5://***@h:1#n"},
        {"hy2://h:443?password=secret&sni=x&obfs-password=s2", "hy2://h:443?password=***&sni=x&obfs-password=***"},
        {"hysteria://h:443?obfsParam=secret&protocol=udp", "hysteria://h:443?obfsParam=***&protocol=udp"},
        {"hysteria://h:443?OBFS=secret&upmbps=10", "hysteria://h:443?OBFS=***&upmbps=10"},
        {"vmess://eyJhZGQiOiJqcC5leGFtcGxlLmNvbSIsInBvcnQiOjcwMDAwLCJpZCI6InUifQ==#name", "vmess://***#name"},
        {"ss://YWVzLTEyOC1nY206cHdAc3MuZXhhbXBsZS5jb206ODM4OQ==?plugin=x#L", "ss://***?plugin=x#L"},
        {"user:secret@host:1", "***@host:1"},
        {"YWVzLTI1Ni1nY206cGFzcw==", "***"},
        {"plain words", "plain words"},
        {"http://h.example:8080/path", "http://h.example:8080/path"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(maskShareLink(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(ShareFragment, StartsAfterTheUserInfo)
{
    EXPECT_EQ(shareFragmentStart(u"ss://m:p#w@h:1#name"), 14);
    EXPECT_EQ(shareFragmentStart(u"vless://id@h:1"), -1);
    // A legacy Shadowsocks body holds no user info; an "@" in its name stays in the name.
    const QString legacy = u"ss://YWVzLTEyOC1nY206cHdAc3MuZXhhbXBsZS5jb206ODM4OQ==?plugin=x#DE @channel"_qs;
    EXPECT_EQ(shareFragmentStart(legacy), legacy.indexOf(QLatin1Char('#')));
    EXPECT_EQ(shareFragmentStart(u"ss://BASE64#n@x"), -1) << "not legacy: the first \"@\" before a host ends the user info";
}

TEST(TagRules, Sanitising)
{
    const QString emoji = QString::fromUtf8("😀");
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {u"  a \u00a0  b  "_qs, u"a b"_qs},
        {u"a\tb\u0001\"c\"\u007f"_qs, u"abc"_qs},
        {QString(70, QLatin1Char('x')), QString(64, QLatin1Char('x'))},
        // A cut never splits a surrogate pair.
        {QString(63, QLatin1Char('x')) + emoji, QString(63, QLatin1Char('x'))},
        {QString(62, QLatin1Char('x')) + emoji + u"y"_qs, QString(62, QLatin1Char('x')) + emoji},
        {u"\u0001\"\u0002"_qs, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sanitizeTag(c.in), c.out) << c.in.toStdString();
}

TEST(TagRules, AllocationNumbersRepeatsAndAvoidsReservedTags)
{
    TagAllocator tags;
    EXPECT_EQ(tags.allocate(u"n"_qs, u"f"_qs), u"n"_qs);
    EXPECT_EQ(tags.allocate(u"n"_qs, u"f"_qs), u"n-2"_qs);
    EXPECT_EQ(tags.allocate(u"n-3"_qs, u"f"_qs), u"n-3"_qs);
    EXPECT_EQ(tags.allocate(u"n"_qs, u"f"_qs), u"n-4"_qs) << "a number taken by a name is skipped";
    EXPECT_EQ(tags.allocate(u"proxy"_qs, u"f"_qs), u"proxy-2"_qs);
    EXPECT_EQ(tags.allocate(u"direct"_qs, u"f"_qs), u"direct-2"_qs);
    EXPECT_EQ(tags.allocate(std::nullopt, u"vless"_qs), u"vless"_qs);
    EXPECT_EQ(tags.allocate(u"\u0001"_qs, u"vless"_qs), u"vless-2"_qs);
    EXPECT_EQ(tags.allocate(QString(64, QLatin1Char('x')), u"f"_qs), QString(64, QLatin1Char('x')));
    EXPECT_EQ(tags.allocate(QString(70, QLatin1Char('x')), u"f"_qs), QString(64, QLatin1Char('x')) + u"-2"_qs)
        << "the number may make a tag longer than 64";
}

} // namespace
