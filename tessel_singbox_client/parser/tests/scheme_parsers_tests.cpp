#include "tessel_singbox_client/parser/scheme_parsers.h"
#include "tessel_singbox_client/parser/share_codec.h"
#include "tessel_singbox_client/parser/tag_allocator.h"

#include "tessel_singbox_client/parser/tests/test_printers.h"

#include <gtest/gtest.h>

using namespace tessel::singbox;

namespace {

struct SchemeCase {
    const char *link;
    const char *expected; // the outbound as compact JSON, or the refusal message
};

void PrintTo(const SchemeCase &c, std::ostream *os)
{
    *os << c.link;
}

class Scheme : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(Scheme, ProducesItsOutboundOrRefusal)
{
    const SchemeCase &c = GetParam();
    TagAllocator tags;
    ShareWarnings warnings;
    QString actual;
    try {
        actual = QString::fromStdString(parseShareScheme(QString::fromUtf8(c.link), tags, warnings).dump());
    } catch (const ShareParseException &error) {
        actual = error.message();
    }
    EXPECT_EQ(actual.toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Vless, Scheme,
    ::testing::Values(
        SchemeCase{"vless://b831381d-6324-4d53-ad4f-8cda48b30811@example.com:443?encryption=none&security=reality"
                   "&sni=www.microsoft.com&fp=chrome&pbk=PUBKEY&sid=ab12&type=tcp&flow=xtls-rprx-vision#My%20Server",
                   R"({"type":"vless","tag":"My Server","server":"example.com","server_port":443,"uuid":"b831381d-6324-4d53-ad4f-8cda48b30811","flow":"xtls-rprx-vision","tls":{"enabled":true,"server_name":"www.microsoft.com","utls":{"enabled":true,"fingerprint":"chrome"},"reality":{"enabled":true,"public_key":"PUBKEY","short_id":"ab12"}}})"},
        SchemeCase{"vless://id@1.2.3.4:8443?security=tls&type=ws&path=%2Fws%3Fed%3D2048&host=cdn.example.com&alpn=h2,http/1.1#ws",
                   R"({"type":"vless","tag":"ws","server":"1.2.3.4","server_port":8443,"uuid":"id","tls":{"enabled":true,"server_name":"cdn.example.com","alpn":["h2","http/1.1"]},"transport":{"type":"ws","path":"/ws","headers":{"Host":"cdn.example.com"},"max_early_data":2048,"early_data_header_name":"Sec-WebSocket-Protocol"}})"},
        SchemeCase{"vless://example.com?uuid=abc",
                   R"({"type":"vless","tag":"vless","server":"example.com","server_port":443,"uuid":"abc"})"},
        SchemeCase{"vless://id@h:1?flow=none&packetEncoding=none",
                   R"({"type":"vless","tag":"vless","server":"h","server_port":1,"uuid":"id","packet_encoding":""})"},
        SchemeCase{"vless://id@h:1?packet-encoding=XUDP&mux=1&mux-protocol=smux&mux-max-streams=8&tfo=1&connect-timeout=5#m",
                   R"({"type":"vless","tag":"m","server":"h","server_port":1,"uuid":"id","multiplex":{"enabled":true,"protocol":"smux","max_streams":8},"packet_encoding":"xudp","tcp_fast_open":true,"connect_timeout":"5s"})"},
        SchemeCase{"vless://id@h.example:443?type=quic",
                   R"({"type":"vless","tag":"vless","server":"h.example","server_port":443,"uuid":"id","tls":{"enabled":true,"server_name":"h.example"},"transport":{"type":"quic"}})"},
        SchemeCase{"vless://h.example:443", "vless UUID/password is required"},
        SchemeCase{"vless://id@h?packetEncoding=foo",
                   "Unknown VLESS packet_encoding \"foo\" (supported: packetaddr, xudp, none)"},
        SchemeCase{"vless://id@h?type=kcp", "Transport \"kcp\" is not supported by sing-box"},
        SchemeCase{"vless://id@h?pbk", "Reality TLS requires public key (pbk)"}));

INSTANTIATE_TEST_SUITE_P(
    TrojanAndVmess, Scheme,
    ::testing::Values(
        SchemeCase{"trojan://secret@t.example.com:443#t",
                   R"({"type":"trojan","tag":"t","server":"t.example.com","server_port":443,"password":"secret","tls":{"enabled":true,"server_name":"t.example.com"}})"},
        SchemeCase{"trojan://secret@t.example.com?security=none",
                   R"({"type":"trojan","tag":"trojan","server":"t.example.com","server_port":443,"password":"secret"})"},
        SchemeCase{"trojan-go://user@1.1.1.1:443?password=pw&type=grpc&serviceName=svc&sni=s.example",
                   R"({"type":"trojan","tag":"trojan","server":"1.1.1.1","server_port":443,"password":"pw","tls":{"enabled":true,"server_name":"s.example"},"transport":{"type":"grpc","service_name":"svc"}})"},
        SchemeCase{"trojan://1.1.1.1:443?type=grpc", "trojan UUID/password is required"},
        SchemeCase{"vmess://eyJ2IjoiMiIsInBzIjoiSlAiLCJhZGQiOiJqcC5leGFtcGxlLmNvbSIsInBvcnQiOiI0NDMiLCJpZCI6InV1aWQtMSIsImFpZCI6IjAiLCJzY3kiOiJhdXRvIiwibmV0Ijoid3MiLCJ0eXBlIjoibm9uZSIsImhvc3QiOiJjZG4uZXhhbXBsZS5jb20iLCJwYXRoIjoiL3YiLCJ0bHMiOiJ0bHMiLCJzbmkiOiIifQ==",
                   R"({"type":"vmess","tag":"JP","server":"jp.example.com","server_port":443,"uuid":"uuid-1","security":"auto","tls":{"enabled":true,"server_name":"cdn.example.com"},"transport":{"type":"ws","path":"/v","headers":{"Host":"cdn.example.com"}}})"},
        SchemeCase{"vmess://eyJ2IjoiMiIsInBzIjoiSlAiLCJhZGQiOiJqcC5leGFtcGxlLmNvbSIsInBvcnQiOiI0NDMiLCJpZCI6InV1aWQtMSIsImFpZCI6IjAiLCJzY3kiOiJhdXRvIiwibmV0Ijoid3MiLCJ0eXBlIjoibm9uZSIsImhvc3QiOiJjZG4uZXhhbXBsZS5jb20iLCJwYXRoIjoiL3YiLCJ0bHMiOiJ0bHMiLCJzbmkiOiIifQ==#Link%20name",
                   R"({"type":"vmess","tag":"Link name","server":"jp.example.com","server_port":443,"uuid":"uuid-1","security":"auto","tls":{"enabled":true,"server_name":"cdn.example.com"},"transport":{"type":"ws","path":"/v","headers":{"Host":"cdn.example.com"}}})"},
        SchemeCase{"vmess://eyJhZGQiOiJqcC5leGFtcGxlLmNvbSIsInBvcnQiOjcwMDAwLCJpZCI6InUifQ==",
                   "Invalid port in vmess://***"},
        SchemeCase{"vmess://e25vdCBqc29u", "VMess JSON payload is not valid JSON"},
        SchemeCase{"vmess://uuid@v.example.com:8443?encryption=aes-128-gcm&aid=2&security=tls#q",
                   R"({"type":"vmess","tag":"q","server":"v.example.com","server_port":8443,"uuid":"uuid","security":"aes-128-gcm","alter_id":2,"tls":{"enabled":true,"server_name":"v.example.com"}})"},
        SchemeCase{"vmess://uuid@h?scy=CHACHA20-IETF-POLY1305&packetEncoding=packetaddr",
                   R"({"type":"vmess","tag":"vmess","server":"h","server_port":443,"uuid":"uuid","security":"chacha20-poly1305","packet_encoding":"packetaddr"})"},
        SchemeCase{"vmess://uuid@h?scy=rc4",
                   "Unknown VMess security \"rc4\" (supported: auto, none, zero, aes-128-cfb, aes-128-gcm, chacha20-poly1305)"},
        SchemeCase{"vmess://uuid@h?packetEncoding=raw", "Unknown VMess packet_encoding \"raw\" (supported: packetaddr, xudp)"}));

INSTANTIATE_TEST_SUITE_P(
    Shadowsocks, Scheme,
    ::testing::Values(
        SchemeCase{"ss://YWVzLTI1Ni1nY206cGFzcw==@1.2.3.4:8388#ss1",
                   R"({"type":"shadowsocks","tag":"ss1","server":"1.2.3.4","server_port":8388,"method":"aes-256-gcm","password":"pass"})"},
        SchemeCase{"ss://aes-256-gcm:pass@1.2.3.4:8388#ss1",
                   R"({"type":"shadowsocks","tag":"ss1","server":"1.2.3.4","server_port":8388,"method":"aes-256-gcm","password":"pass"})"},
        // An "@" in a legacy link's name does not turn the body into user info.
        SchemeCase{"ss://YWVzLTEyOC1nY206cHdAc3MuZXhhbXBsZS5jb206ODM4OQ==#DE@channel",
                   R"({"type":"shadowsocks","tag":"DE@channel","server":"ss.example.com","server_port":8389,"method":"aes-128-gcm","password":"pw"})"},
        SchemeCase{"ss://YWVzLTEyOC1nY206cHdAc3MuZXhhbXBsZS5jb206ODM4OQ==?plugin=obfs%3Bobfs%3Dhttp%3Bobfs-host%3Dx#Legacy",
                   R"({"type":"shadowsocks","tag":"Legacy","server":"ss.example.com","server_port":8389,"method":"aes-128-gcm","password":"pw","plugin":"obfs-local","plugin_opts":"obfs=http;obfs-host=x"})"},
        SchemeCase{"ss://CHACHA20-POLY1305:pw@h",
                   R"({"type":"shadowsocks","tag":"ss","server":"h","server_port":8388,"method":"chacha20-ietf-poly1305","password":"pw"})"},
        SchemeCase{"shadowsocks://aes-128-gcm:pw@h:1?uot=1&plugin=v2ray#L",
                   R"({"type":"shadowsocks","tag":"L","server":"h","server_port":1,"method":"aes-128-gcm","password":"pw","plugin":"v2ray-plugin","udp_over_tcp":true})"},
        SchemeCase{"ss://aes-128-gcm:pw@h:1?uot=1&uot-version=2",
                   R"({"type":"shadowsocks","tag":"ss","server":"h","server_port":1,"method":"aes-128-gcm","password":"pw","udp_over_tcp":{"enabled":true,"version":2}})"},
        // An unencoded password keeps "/", "?", "#", "@" and "+".
        SchemeCase{"ss://aes-256-gcm:pa/ss?w#r+d@x@h.example:8388#name",
                   R"({"type":"shadowsocks","tag":"name","server":"h.example","server_port":8388,"method":"aes-256-gcm","password":"pa/ss?w#r+d@x"})"},
        SchemeCase{"ss://aes-128-gcm:pw@h:1?uot=1&uot-version=3", "Unknown UDP-over-TCP version 3 (supported: 1, 2)"},
        SchemeCase{"ss://foo:pw@h:1", "Unknown Shadowsocks method \"foo\""},
        SchemeCase{"ss://aes-128-gcm:pw@h:1?plugin=kcptun;mode=fast",
                   "Shadowsocks plugin \"kcptun\" is not built into sing-box (supported: obfs-local, v2ray-plugin)"},
        SchemeCase{"ss://aes-128-gcm: @h:1", "Shadowsocks method and password are required"},
        SchemeCase{"ss://aes-128-gcm@h:1", "Expected method:password in user info"},
        SchemeCase{"ss://not-base64!#x", "Invalid Shadowsocks URI"},
        SchemeCase{"ss://aGVsbG8=#x", "Invalid Shadowsocks URI"}));

INSTANTIATE_TEST_SUITE_P(
    ProxyProtocols, Scheme,
    ::testing::Values(
        SchemeCase{"socks5://user:pa%20ss@10.0.0.1:1080#s5",
                   R"({"type":"socks","tag":"s5","server":"10.0.0.1","server_port":1080,"version":"5","username":"user","password":"pa ss"})"},
        SchemeCase{"socks4://h?version=4A", R"({"type":"socks","tag":"socks","server":"h","server_port":1080,"version":"4"})"},
        SchemeCase{"socks4://h?version=4a", R"({"type":"socks","tag":"socks","server":"h","server_port":1080,"version":"4a"})"},
        SchemeCase{"socks://h?version=4A", R"({"type":"socks","tag":"socks","server":"h","server_port":1080,"version":"4a"})"},
        SchemeCase{"socks://h?version=6", "Unknown SOCKS version \"6\" (supported: 4, 4a, 5)"},
        SchemeCase{"http://u:p@h.example:3128#web",
                   R"({"type":"http","tag":"web","server":"h.example","server_port":3128,"username":"u","password":"p"})"},
        SchemeCase{"http://h.example/sub/config",
                   "This looks like a remote config URL, not an HTTP proxy share link. Use Remote URL import instead."},
        SchemeCase{"http://u:p@h.example/sub",
                   R"({"type":"http","tag":"http","server":"h.example","server_port":80,"username":"u","password":"p","path":"/sub"})"},
        SchemeCase{"http://h.example:8080/sub", R"({"type":"http","tag":"http","server":"h.example","server_port":8080,"path":"/sub"})"},
        SchemeCase{"http://h.example/", R"({"type":"http","tag":"http","server":"h.example","server_port":80})"},
        SchemeCase{"http://h.example:3128?security=tls", R"({"type":"http","tag":"http","server":"h.example","server_port":3128,"tls":{"enabled":true,"server_name":"h.example"}})"},
        SchemeCase{"https://h.example:8443?sni=s.example",
                   R"({"type":"http","tag":"http","server":"h.example","server_port":8443,"tls":{"enabled":true,"server_name":"s.example"}})"},
        SchemeCase{"ssh://root:pw@s.example?private_key_path=/etc/shadow&host_key=k1,k2&private_key=KEY",
                   R"({"type":"ssh","tag":"ssh","server":"s.example","server_port":22,"user":"root","password":"pw","private_key":"KEY","host_key":["k1","k2"]})"},
        SchemeCase{"ssh://s.example?user=u&password=p&host-key-algs=a;b&client_version=SSH-2.0-x",
                   R"({"type":"ssh","tag":"ssh","server":"s.example","server_port":22,"user":"u","password":"p","host_key_algorithms":["a","b"],"client_version":"SSH-2.0-x"})"},
        SchemeCase{"naive+quic://u:p@n.example?cc=BBR2&insecure_concurrency=2",
                   R"({"type":"naive","tag":"naive","server":"n.example","server_port":443,"username":"u","password":"p","quic":true,"insecure_concurrency":2,"quic_congestion_control":"bbr2","tls":{"enabled":true,"server_name":"n.example"}})"},
        SchemeCase{"naive+https://u:p@n.example?cc=vegas",
                   "Unknown naive quic_congestion_control \"vegas\" (supported: bbr, bbr2, cubic, reno)"}));

INSTANTIATE_TEST_SUITE_P(
    QuicFamily, Scheme,
    ::testing::Values(
        SchemeCase{"hy2://pw@h2.example.com:443?obfs=salamander&obfs-password=op&sni=s.example&insecure=1&mport=1000-2000,3000#H",
                   R"({"type":"hysteria2","tag":"H","server":"h2.example.com","server_port":443,"server_ports":["1000:2000","3000"],"obfs":{"type":"salamander","password":"op"},"password":"pw","tls":{"enabled":true,"server_name":"s.example","insecure":true}})"},
        SchemeCase{"hysteria2://h.example?auth=a&obfs=GECKO&obfs_password=o&obfs-min-packet-size=100&bbr-profile=Aggressive&disable_chrome_parrot=1&hop-interval=10&hop_interval_max=1m&up=5&down_mbps=20&idle-timeout=30",
                   R"({"type":"hysteria2","tag":"hy2","server":"h.example","server_port":443,"hop_interval":"10s","hop_interval_max":"1m","up_mbps":5,"down_mbps":20,"obfs":{"type":"gecko","password":"o","min_packet_size":100},"password":"a","tls":{"enabled":true,"server_name":"h.example"},"bbr_profile":"aggressive","disable_chrome_parrot":true,"idle_timeout":"30s"})"},
        SchemeCase{"hy2://pw@h?obfs=salamander", "Hysteria2 obfs requires obfs-password"},
        SchemeCase{"hy2://pw@h?obfs=xor", "Unknown Hysteria2 obfs \"xor\" (supported: salamander, gecko)"},
        SchemeCase{"hy2://pw@h?bbr_profile=fast",
                   "Unknown Hysteria2 bbr_profile \"fast\" (supported: standard, conservative, aggressive)"},
        SchemeCase{"hysteria://h.example:443?auth=a&upmbps=10&downmbps=50&protocol=faketcp&peer=p.example&hop-interval=30",
                   R"({"type":"hysteria","tag":"hysteria","server":"h.example","server_port":443,"hop_interval":"30s","up_mbps":10,"down_mbps":50,"auth_str":"a","tls":{"enabled":true,"server_name":"p.example"}})"},
        SchemeCase{"tuic://uuid:pw@t.example:443?congestion_control=NewReno&udp_relay_mode=native&alpn=h3&heartbeat=10s&reduce_rtt=1#T",
                   R"({"type":"tuic","tag":"T","server":"t.example","server_port":443,"uuid":"uuid","password":"pw","congestion_control":"new_reno","udp_relay_mode":"native","zero_rtt_handshake":true,"heartbeat":"10s","tls":{"enabled":true,"server_name":"t.example","alpn":["h3"]}})"},
        SchemeCase{"tuic://uuid:pw@t?cc=reno", "Unknown TUIC congestion_control \"reno\" (supported: cubic, new_reno, bbr)"},
        SchemeCase{"tuic://uuid:pw@t?udp-relay-mode=tcp", "Unknown TUIC udp_relay_mode \"tcp\" (supported: native, quic)"},
        SchemeCase{"tuic://token@h", "TUIC v4 token URIs are not supported; sing-box requires TUIC v5 (uuid:password)"},
        SchemeCase{"tuic://h", "TUIC UUID and password are required"},
        SchemeCase{"tuic://:pw@h", "TUIC UUID is required"},
        SchemeCase{"anytls://pw@a.example?idle_session_timeout=30&min_idle_session=2",
                   R"({"type":"anytls","tag":"anytls","server":"a.example","server_port":443,"password":"pw","idle_session_timeout":"30s","min_idle_session":2,"tls":{"enabled":true,"server_name":"a.example"}})"},
        SchemeCase{"anytls://a.example", "AnyTLS password is required"},
        SchemeCase{"snell://psk@s.example:8388?obfs=TLS&obfs-host=b.example",
                   R"({"type":"snell","tag":"snell","server":"s.example","server_port":8388,"version":4,"psk":"psk","obfs_mode":"tls","obfs_host":"b.example"})"},
        SchemeCase{"snell://s.example?psk=k&v=6&mode=Unshaped&reuse=1",
                   R"({"type":"snell","tag":"snell","server":"s.example","server_port":8388,"version":6,"psk":"k","reuse":true,"mode":"unshaped"})"},
        SchemeCase{"snell://psk@s?version=5", "Snell outbound version must be 4 or 6, got 5"},
        SchemeCase{"snell://s", "Snell PSK is required"},
        SchemeCase{"snell://psk@s?obfs=xor", "Unknown Snell obfs_mode \"xor\" (supported: none, http, tls)"}));

INSTANTIATE_TEST_SUITE_P(
    Refused, Scheme,
    ::testing::Values(
        SchemeCase{"ssr://abc", "ShadowsocksR is removed in sing-box 1.6+ and cannot be imported"},
        SchemeCase{"wg://abc", "WireGuard is a sing-box endpoint (not an outbound) and is not imported from share links"},
        SchemeCase{"WireGuard://abc", "WireGuard is a sing-box endpoint (not an outbound) and is not imported from share links"},
        SchemeCase{"FOO://x", "Unsupported share scheme \"foo\""},
        SchemeCase{"just words", "Unsupported share scheme \"just words\""},
        // A scheme name alone, without "://", is no link of that scheme.
        SchemeCase{"shadowsocks", "Unsupported share scheme \"shadowsocks\""},
        SchemeCase{"user:secret@host:1", "Unsupported share scheme \"***@host:1\""}));

TEST(SchemeWarnings, NonFatalRemarksKeepTheOutbound)
{
    TagAllocator tags;
    ShareWarnings warnings;
    (void)parseShareScheme(u"hysteria://secret@h.example?protocol=wechat-video"_qs, tags, warnings);
    (void)parseShareScheme(u"ssh://root:pw@s.example?key-path=/root/.ssh/id"_qs, tags, warnings);
    (void)parseShareScheme(u"vless://id@h?type=tcp&headerType=http"_qs, tags, warnings);
    ASSERT_EQ(warnings.size(), 3);
    EXPECT_EQ(warnings[0].toString(),
              u"Hysteria protocol \"wechat-video\" is not supported by sing-box; using QUIC (hysteria://***@h.example?protocol=wechat-video)"_qs);
    EXPECT_EQ(warnings[1].message, u"Ignoring file path option \"private_key_path\""_qs);
    EXPECT_EQ(warnings[2].message, u"TCP HTTP header obfuscation is not supported by sing-box; using raw TCP"_qs);
}

TEST(SchemeWarnings, PathValuedPluginOptionsAreDroppedWithAWarning)
{
    const struct {
        const char *link;
        const char *pluginOptions; // nullptr: none left
        QStringList dropped;
    } cases[] = {
        {"ss://aes-128-gcm:pw@h:1?plugin=v2ray-plugin%3Btls%3Bcert%3D%2Fetc%2Fpasswd%3Bhost%3Dh.example",
         "tls;host=h.example", {u"plugin_opts.cert"_qs}},
        // The WebSocket "path" is no file and stays; certificate, key and authority files go.
        {"ss://aes-128-gcm:pw@h:1?plugin=v2ray-plugin;mode=websocket;path=/ws;Key=/k.pem;ca=/ca.pem;certRaw=MIIB",
         "mode=websocket;path=/ws;certRaw=MIIB", {u"plugin_opts.key"_qs, u"plugin_opts.ca"_qs}},
        {"ss://aes-128-gcm:pw@h:1?plugin=obfs-local;obfs=tls;cert-file=/c;key_path=/k;certdir=/d",
         "obfs=tls", {u"plugin_opts.cert-file"_qs, u"plugin_opts.key_path"_qs, u"plugin_opts.certdir"_qs}},
        {"ss://aes-128-gcm:pw@h:1?plugin=v2ray-plugin;cert=/c", nullptr, {u"plugin_opts.cert"_qs}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        TagAllocator tags;
        ShareWarnings warnings;
        const Json outbound = parseShareScheme(QString::fromUtf8(c.link), tags, warnings);
        if (c.pluginOptions)
            EXPECT_EQ(outbound.value("plugin_opts", std::string()), c.pluginOptions);
        else
            EXPECT_FALSE(outbound.contains("plugin_opts")) << outbound.dump();
        QStringList warned;
        for (const ShareParseWarning &warning : warnings)
            warned.append(warning.message);
        QStringList expected;
        for (const QString &option : c.dropped)
            expected.append(u"Ignoring file path option \""_qs + option + u"\""_qs);
        EXPECT_EQ(warned, expected);
    }
}

} // namespace
