// A purchased proxy's HTTP and SOCKS5 links, as the builder writes them, read back by the share
// codec give the proxy's own user name and password, and both builder routes (links taken apart,
// link texts) give the same outbounds.
#include "vpn/singbox/proxy_share_links.h"
#include "vpn/singbox/singbox_config_builder.h"

#include "tessel_singbox_client/parser/share_codec.h"

#include <gtest/gtest.h>

#include <random>

using namespace tervane;
using namespace tervane::app;
using domain::ProxyModel;
using shared::Json;
using shared::TypeProxyEnum;

namespace {

// A colon in the host marks an IPv6 literal, since names and IPv4 addresses have none; for other
// hosts ipVersion keeps its default.
ProxyModel proxyWith(qint64 id, QString host, qint64 portHttp, qint64 portSocks5, QString username, QString password)
{
    ProxyModel proxy;
    proxy.id = id;
    proxy.ip = std::move(host);
    proxy.countryId = QStringLiteral("de");
    proxy.portHttp = portHttp;
    proxy.portSocks5 = portSocks5;
    proxy.username = std::move(username);
    proxy.password = std::move(password);
    if (proxy.ip.contains(QLatin1Char(':')))
        proxy.ipVersion = shared::IpVersion::six;
    return proxy;
}

// Plain credentials: the builder hands this proxy's links over taken apart, so the list that holds
// it goes the entries route.
const ProxyModel kPlainProxy = proxyWith(1, QStringLiteral("192.0.2.1"), 8001, 1001, QStringLiteral("plain"),
                                         QStringLiteral("pw"));

// The result points into `profile`, so the profile must outlive it. It is null when no outbound
// has the tag.
const Json *outboundTagged(const Json &profile, const std::string &tag)
{
    for (const Json &outbound : profile["outbounds"]) {
        if (outbound.value("tag", std::string()) == tag)
            return &outbound;
    }
    return nullptr;
}

// Checks both links of `proxy` through the codec alone and through both builder routes.
void expectRoundTrip(const ProxyModel &proxy)
{
    // An IPv6 host is expected back as the bare address, as the proxy holds it, without the
    // brackets that a link puts around it.
    const QString expectedHost = proxy.ip;
    for (const auto &link : {ProxyShareLinks::http(proxy), ProxyShareLinks::socks5(proxy)}) {
        // A failed ASSERT leaves only this helper, so the calling test goes on with its next proxy
        // unless it checks for failures itself.
        ASSERT_TRUE(link.has_value());
        const tessel::singbox::ShareUri uri = tessel::singbox::parseShareUri(*link);
        EXPECT_EQ(uri.user(), proxy.username) << "link " << link->toStdString();
        EXPECT_EQ(uri.password(), proxy.password) << "link " << link->toStdString();
        EXPECT_EQ(uri.host, expectedHost) << "link " << link->toStdString();
    }

    // The plain proxy's id 1 must stay apart from the ids the tests use, because the outbound tags
    // looked up below are built from the id.
    const QList<ProxyModel> proxies{kPlainProxy, proxy};
    for (const TypeProxyEnum type : {TypeProxyEnum::http, TypeProxyEnum::socks}) {
        const Json entries = SingboxConfigBuilder::parseShareInput(type, proxy, {}, proxies);
        const Json texts = SingboxConfigBuilder::parseShareLinks(type, proxy, {}, proxies);
        EXPECT_EQ(entries, texts) << "the two builder routes differ";
        // Whichever protocol is selected, the profile must hold an outbound for both. Only
        // `entries` is searched, since the comparison above already ties `texts` to it.
        for (const TypeProxyEnum protocol : {TypeProxyEnum::http, TypeProxyEnum::socks}) {
            const std::string tag = SingboxConfigBuilder::outboundTag(proxy, protocol).toStdString();
            const Json *outbound = outboundTagged(entries, tag);
            ASSERT_NE(outbound, nullptr) << tag;
            EXPECT_EQ(outbound->value("username", std::string()), proxy.username.toStdString()) << tag;
            EXPECT_EQ(outbound->value("password", std::string()), proxy.password.toStdString()) << tag;
            EXPECT_EQ(outbound->value("server", std::string()), expectedHost.toStdString()) << tag;
            EXPECT_EQ(outbound->value("server_port", 0),
                      protocol == TypeProxyEnum::http ? proxy.portHttp : proxy.portSocks5)
                << tag;
        }
    }
}

TEST(ShareLinkRoundTrip, CredentialsWithDelimitersComeBackAsTheyWere)
{
    // Each pair would come back changed if a delimiter or a percent sign went into the link
    // unescaped. "u%41" would be read as "uA", and the user name "a:b" would be split at its
    // colon. "p%zz%" holds percent signs that don't begin a valid escape.
    const struct {
        const char *username;
        const char *password;
    } cases[] = {
        {"a:b", "pw"},           {"user", "p:w:x"},          {":", ":"},
        {"u@x", "p@host.example:80"}, {"u/x", "p/y"},       {"u%41", "p%zz%"},
        {"u#x", "p#y@h:1"},      {"u?x", "p?y=1&z"},         {"u x", " p y "},
        {"a+b", "c+d%2B"},       {"Пользователь", "пароль🔑"}, {"a:b@c/d%e#f?g h", "::@@//??##%%"},
        {"u_1~x", "P.a-ss"},
    };
    // An IPv4 address, a name and an IPv6 address, whose own colons must not be taken for the one
    // before the port. With 13 credential pairs this makes 39 proxies, ids 101 to 139.
    const QString hosts[] = {QStringLiteral("203.0.113.10"), QStringLiteral("proxy.example.net"),
                             QStringLiteral("2001:db8::20")};
    qint64 id = 100;
    for (const auto &c : cases) {
        for (const QString &host : hosts) {
            SCOPED_TRACE(std::string(c.username) + " / " + c.password + " @ " + host.toStdString());
            expectRoundTrip(proxyWith(++id, host, 8080, 1080, QString::fromUtf8(c.username),
                                      QString::fromUtf8(c.password)));
        }
    }
}

// Random texts over the characters that a link treats specially, letters of other scripts and
// characters beyond the basic plane.
class RandomProxies {
public:
    // The seed fixes the engine's numbers, but the standard leaves open how
    // uniform_int_distribution maps them, so another standard library may draw other proxies from
    // the same seed.
    explicit RandomProxies(unsigned seed)
        : _random(seed)
    {
    }

    // The length counts characters, not UTF-16 units. The key sign takes two units, so a text of
    // 12 characters can have a size() of up to 24.
    QString text(int minLength, int maxLength)
    {
        static const QString pool = QString::fromUtf8(":@/?#%&=+;,[]!~*'() \t_.-azAZ09ЖжüéΩ中");
        QString result;
        const int length = pick(minLength, maxLength);
        for (int i = 0; i < length; ++i) {
            // About one character in 16 is the key sign. It is appended whole and kept out of the
            // pool, because pool.at() returns a single unit and would cut its surrogate pair in
            // half.
            if (pick(0, 15) == 0)
                result += QString::fromUcs4(U"🔑");
            else
                result += pool.at(pick(0, int(pool.size()) - 1));
        }
        return result;
    }

    // Draws an IPv4 address, a name or an IPv6 address with equal chance. Hosts are later compared
    // as text, so what is built here has to survive the link letter for letter; names and hex
    // digits are lower case.
    QString host()
    {
        switch (pick(0, 2)) {
        case 0:
            return QStringLiteral("%1.%2.%3.%4").arg(pick(1, 254)).arg(pick(0, 255)).arg(pick(0, 255)).arg(pick(1, 254));
        case 1: {
            static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789-");
            QString name;
            const int labels = pick(1, 3);
            for (int label = 0; label < labels; ++label) {
                // A label starts with a letter and has up to eight more characters, so a name has
                // one to three labels of at most nine characters before "example".
                name += QLatin1Char(char('a' + pick(0, 25)));
                for (int i = pick(0, 8); i > 0; --i)
                    name += letters.at(pick(0, int(letters.size()) - 1));
                name += QLatin1Char('.');
            }
            return name + QStringLiteral("example");
        }
        default:
            // Draws of 31 and 2 give "2001:db8::1f:2".
            return QStringLiteral("2001:db8::%1:%2").arg(pick(0, 0xffff), 0, 16).arg(pick(1, 0xffff), 0, 16);
        }
    }

    // Both ends are included, so an index into a text needs size() - 1 as `high`, and `low` must
    // not exceed `high`.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }

private:
    // Each draw advances the engine, so adding or reordering draws changes the proxies that
    // follow.
    std::mt19937 _random;
};

TEST(ShareLinkRoundTrip, RandomCredentialsAndHosts)
{
    RandomProxies random(20240528);
    for (int round = 0; round < 300; ++round) {
        // Ports cover the whole valid range, and the minimum length of 1 keeps both credentials
        // non-empty. The order in which the arguments are evaluated is up to the compiler, so the
        // draws may be shared out differently elsewhere; the trace below therefore records the
        // actual texts.
        const ProxyModel proxy = proxyWith(1000 + round, random.host(), random.pick(1, 65535), random.pick(1, 65535),
                                           random.text(1, 12), random.text(1, 16));
        SCOPED_TRACE("round " + std::to_string(round) + ": " + proxy.username.toStdString() + " / "
                     + proxy.password.toStdString() + " @ " + proxy.ip.toStdString());
        expectRoundTrip(proxy);
        // Stops at the first failing round, so its trace isn't buried under those of later rounds.
        if (::testing::Test::HasFailure())
            break;
    }
}

} // namespace
