// Share-link import and core configuration building at account scale.
#include "benchmark_main.h"
#include "tessel_singbox_client/parser/share_parser.h"
#include "vpn/singbox/share_link_extractor.h"
#include "vpn/singbox/singbox_config_builder.h"

#include <QCoreApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

using tervane::domain::ProxyModel;
using tervane::shared::TypeProxyEnum;

// Builds link `i` in one of ten forms chosen by the last digit of `i`, so ten numbers in a row
// cover every branch. The name after # carries `i`, which keeps links of the same form distinct
// even where the rest of the text repeats.
QString mixedLink(int i)
{
    const QString n = QString::number(i);
    // The third number runs 0 to 249 and the last 1 to 250, so addresses repeat after 62,500
    // links. For 1234: 1234 / 250 = 4 and 1234 % 250 + 1 = 235, giving 203.0.4.235.
    const QString host = QStringLiteral("203.0.%1.%2").arg(i / 250 % 250).arg(i % 250 + 1);
    switch (i % 10) {
    case 0:
        // The three values must go in through one arg() call: it fills the lowest-numbered
        // markers, %1 to %3, and leaves the escape %20 alone. A further arg() would take %20 for a
        // marker. The id ends in the last two digits of `i`, padded: 0 gives 00 and 1230 gives 30.
        return QStringLiteral("vless://0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1%1@%2:443?encryption=none&security=reality"
                              "&sni=www.example.com&fp=chrome&pbk=PUBKEYPUBKEYPUBKEY&sid=ab12&type=tcp"
                              "&flow=xtls-rprx-vision#vless%20%3")
            .arg(n.rightJustified(2, QLatin1Char('0')).right(2), host, n);
    case 1:
        // One arg() replaces every %1 and nothing else, so the escapes %2F, %3F and %3D reach the
        // parser untouched.
        return QStringLiteral("vless://id-%1@cdn%1.example.com:8443?security=tls&type=ws&path=%2Fws%3Fed%3D2048"
                              "&host=cdn.example.com&alpn=h2,http/1.1#ws-%1")
            .arg(n);
    case 2:
        return QStringLiteral("ss://YWVzLTI1Ni1nY206c2VjcmV0@%1:8388#ss-%2").arg(host, n);
    case 3:
        return QStringLiteral("ss://chacha20-ietf-poly1305:pass-%1@ss%1.example.net:8388?plugin=obfs-local%3Bobfs%3Dhttp#plugin-%1")
            .arg(n);
    case 4:
        return QStringLiteral("trojan://secret-%1@t%1.example.com:443?type=grpc&serviceName=svc#trojan-%1").arg(n);
    case 5:
        return QStringLiteral("hy2://pw-%1@%2:443?obfs=salamander&obfs-password=op&sni=s.example&mport=1000-2000#hy2-%1")
            .arg(n, host);
    case 6:
        return QStringLiteral("socks5://user:pa%20ss@%1:1080#socks-%2").arg(host, n);
    case 7:
        return QStringLiteral("http://user:p%40ss@%1:8080#http-%2").arg(host, n);
    case 8:
        // The encoded part is the same for every number; only the name after # changes.
        return QStringLiteral("vmess://eyJ2IjoiMiIsInBzIjoiSlAiLCJhZGQiOiJqcC5leGFtcGxlLmNvbSIsInBvcnQiOiI0NDMiLCJp"
                              "ZCI6InV1aWQtMSIsImFpZCI6IjAiLCJzY3kiOiJhdXRvIiwibmV0Ijoid3MiLCJ0eXBlIjoibm9uZSIsImhv"
                              "c3QiOiJjZG4uZXhhbXBsZS5jb20iLCJwYXRoIjoiL3YiLCJ0bHMiOiJ0bHMiLCJzbmkiOiIifQ==#vmess-%1")
            .arg(n);
    default:
        return QStringLiteral("tuic://uuid-%1:pw@t%1.example:443?congestion_control=bbr&alpn=h3#tuic-%1").arg(n);
    }
}

void BM_ParseMixedShareLinks(benchmark::State &state)
{
    // Gives 1,000 links of each form. A count that is not a multiple of ten would favour the first
    // forms.
    constexpr int kLinks = 10'000;
    QStringList links;
    for (int i = 0; i < kLinks; ++i)
        links.append(mixedLink(i));
    // Generating and joining stay outside the timed loop, so only parsing the text, and freeing
    // its result, is measured.
    const QString text = links.join(QLatin1Char('\n'));
    for (auto _ : state) {
        auto result = tessel::singbox::ShareParser::parse(text);
        benchmark::DoNotOptimize(result);
    }
    // Counts links rather than passes, so the reported rate is links per second.
    state.SetItemsProcessed(state.iterations() * kLinks);
}
BENCHMARK(BM_ParseMixedShareLinks)->Unit(benchmark::kMillisecond);

// Holds two links for each proxy, in proxy order: proxy `i` has its VLESS link at 2 * i and its
// Shadowsocks link at 2 * i + 1.
struct Account {
    QList<ProxyModel> proxies;
    QStringList shareLinks;
};

// Purchased proxies that offer HTTP, SOCKS5, VLESS and Shadowsocks, with their server links.
Account account(int count)
{
    static const QStringList countries{QStringLiteral("ru"), QStringLiteral("de"), QStringLiteral("us"),
                                       QStringLiteral("nl"), QStringLiteral("fr")};
    Account account;
    for (int i = 0; i < count; ++i) {
        ProxyModel proxy;
        proxy.id = 1000 + i;
        proxy.ip = i % 4 == 3 ? QStringLiteral("gw%1.example.net").arg(i)
                              : QStringLiteral("198.%1.%2.%3").arg(18 + i / 65536).arg(i / 256 % 256).arg(i % 256);
        proxy.countryId = countries[i % countries.size()];
        // The ports repeat after 1,000 proxies, but the HTTP range (8000 to 8999) never meets the
        // SOCKS5 range (9000 to 9999).
        proxy.portHttp = 8000 + i % 1000;
        proxy.portSocks5 = 9000 + i % 1000;
        proxy.username = QStringLiteral("user%1").arg(i);
        proxy.password = QStringLiteral("pass-%1-secret").arg(i);
        proxy.vlessEnabled = true;
        proxy.shadowsocksEnabled = true;
        account.proxies.append(proxy);
        // The number is padded to the twelve digits of an id's last group, so 42 becomes
        // 000000000042 and each proxy has its own id.
        const QString vless = QStringLiteral("vless://0f1e2d3c-4b5a-6978-8796-%1@%2:443?encryption=none&security=reality"
                                             "&sni=www.example.com&fp=chrome&pbk=PUBKEYPUBKEYPUBKEY&sid=ab12&type=tcp"
                                             "&flow=xtls-rprx-vision#server")
                                  .arg(QString::number(i).rightJustified(12, QLatin1Char('0')), proxy.ip);
        const QString shadowsocks = QStringLiteral("ss://YWVzLTI1Ni1nY206c2VjcmV0@%1:8388").arg(proxy.ip);
        // The tag comes from the config builder itself, for this proxy and type, so the links
        // carry the names that the builder gives its outbounds.
        account.shareLinks.append(tervane::app::ShareLinkExtractor::withOutboundTag(
            vless, tervane::app::SingboxConfigBuilder::outboundTag(proxy, TypeProxyEnum::vless)));
        account.shareLinks.append(tervane::app::ShareLinkExtractor::withOutboundTag(
            shadowsocks, tervane::app::SingboxConfigBuilder::outboundTag(proxy, TypeProxyEnum::shadowsocks)));
    }
    return account;
}

void BM_BuildConfigForPurchasedProxies(benchmark::State &state)
{
    const Account data = account(int(state.range(0)));
    // Takes the middle proxy, index 500 of 1,000, which has an address and not a host name. The
    // count must be at least 1. The reference stays valid because `data` is const and outlives the
    // loop.
    const ProxyModel &selected = data.proxies[data.proxies.size() / 2];
    for (auto _ : state) {
        QString config = tervane::app::SingboxConfigBuilder::buildConfig(TypeProxyEnum::vless, selected, data.shareLinks,
                                                                         data.proxies);
        benchmark::DoNotOptimize(config);
    }
    // Counts proxies, not links: 1,000 for each pass although 2,000 links go in.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildConfigForPurchasedProxies)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return tervane::bench::runBenchmarks(argc, argv);
}
