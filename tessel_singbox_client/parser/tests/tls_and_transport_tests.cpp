/*
 * Checks how the options in a share link's query become sing-box JSON: TLS, transport,
 * multiplexing, UDP over TCP, dialer and QUIC settings, and the certificate pin. Small helpers
 * parse a query string, pass it with one fixed link to the builder under test and hand back the
 * JSON. The tests compare that JSON as dumped text, so the order of the members is part of what
 * they pin down, along with names and values. Refusals are caught as exception messages through
 * errorOf, while dropped options are read back from a ShareWarnings list.
 */
#include "tessel_singbox_client/parser/share_codec.h"
#include "tessel_singbox_client/parser/tls_and_transport.h"

#include "tessel_singbox_client/parser/tests/parse_error.h"
#include "tessel_singbox_client/parser/tests/test_printers.h"

#include <gtest/gtest.h>

using namespace tessel::singbox;

namespace {

// The part before the @ lets the warning tests see that it is masked: it must come out as *** in
// ShareWarning input and text.
constexpr auto kLink = "vless://secret@h.example:443";

// Runs buildTls with the defaults most cases share: TLS off unless asked for, and h.example as the
// server name hint. Pass a warnings list only when the test looks at the remarks.
Json tlsOf(const char *query, bool onByDefault = false, std::optional<QString> hint = u"h.example"_qs,
           bool force = false, ShareWarnings *warnings = nullptr)
{
    // buildTls needs a list to write to, so remarks go into this throwaway one when the caller
    // passes none.
    ShareWarnings local;
    return buildTls(onByDefault, QString::fromLatin1(kLink), Query::parse(QString::fromUtf8(query)), hint,
                    warnings ? *warnings : local, force);
}

// One row of the table below: the query, the two switches that come from the caller of buildTls
// rather than from the link, and the exact dump expected.
struct TlsCase {
    const char *name;
    const char *query;
    bool onByDefault;
    bool force;
    const char *expected; // "null" when no TLS
};

TEST(Tls, BuildsTheObjectFromEverySpelling)
{
    // The first rows settle who wins: security=none beats the default, but force and a Reality key
    // both beat none. The later rows cover spellings and conversions. For instance tls12 becomes
    // "1.2", a bare delay of 500 becomes "500s", and the colon-separated hex pin must give the
    // same base64 text as the pin already written in base64. With ech=false plus ech_sni, the name
    // alone switches ECH on, and the word false must not end up as its config.
    const TlsCase cases[] = {
        {"off by default", "", false, false, "null"},
        {"on by default", "", true, false, R"({"enabled":true,"server_name":"h.example"})"},
        {"security none wins over the default", "security=none", true, false, "null"},
        {"security off", "security=OFF", true, false, "null"},
        {"force wins over none", "security=none", false, true, R"({"enabled":true,"server_name":"h.example"})"},
        {"reality wins over none", "security=none&pbk=K", false, false,
         R"({"enabled":true,"server_name":"h.example","utls":{"enabled":true,"fingerprint":"chrome"},"reality":{"enabled":true,"public_key":"K"}})"},
        {"tls flag", "tls=1", false, false, R"({"enabled":true,"server_name":"h.example"})"},
        {"explicit sni", "security=tls&peer=p.example&sni=s.example", false, false,
         R"({"enabled":true,"server_name":"s.example"})"},
        {"fingerprint gives utls", "security=tls&fp=Firefox", false, false,
         R"({"enabled":true,"server_name":"h.example","utls":{"enabled":true,"fingerprint":"firefox"}})"},
        {"reality in full", "security=reality&pbk=PUB&sid=ab12&fp=safari", false, false,
         R"({"enabled":true,"server_name":"h.example","utls":{"enabled":true,"fingerprint":"safari"},"reality":{"enabled":true,"public_key":"PUB","short_id":"ab12"}})"},
        {"every option", "security=tls&disable_sni=1&allowInsecure=true&alpn=h2,http/1.1&minVersion=tls12&max-version=1.3&fragment&fragment-fallback-delay=500&record_fragment=1",
         false, false,
         R"({"enabled":true,"server_name":"h.example","disable_sni":true,"insecure":true,"alpn":["h2","http/1.1"],"min_version":"1.2","max_version":"1.3","fragment":true,"fragment_fallback_delay":"500s","record_fragment":true})"},
        {"insecure without value stays secure", "security=tls&insecure", false, false,
         R"({"enabled":true,"server_name":"h.example"})"},
        {"allowInsecure=0", "security=tls&allowInsecure=0", false, false,
         R"({"enabled":true,"server_name":"h.example"})"},
        {"hex pin with colons and prefix",
         "security=tls&pinSHA256=sha256/AA:BB:CC:DD:EE:FF:00:11:22:33:44:55:66:77:88:99:aa:bb:cc:dd:ee:ff:00:11:22:33:44:55:66:77:88:99",
         false, false,
         R"({"enabled":true,"server_name":"h.example","certificate_public_key_sha256":["qrvM3e7/ABEiM0RVZneImaq7zN3u/wARIjNEVWZ3iJk="]})"},
        {"base64 pin of 32 bytes", "security=tls&pin-sha256=qrvM3e7/ABEiM0RVZneImaq7zN3u/wARIjNEVWZ3iJk=", false, false,
         R"({"enabled":true,"server_name":"h.example","certificate_public_key_sha256":["qrvM3e7/ABEiM0RVZneImaq7zN3u/wARIjNEVWZ3iJk="]})"},
        {"ech flag", "security=tls&ech=1", false, false,
         R"({"enabled":true,"server_name":"h.example","ech":{"enabled":true}})"},
        {"ech config", "security=tls&ech=AEX%2B", false, false,
         R"({"enabled":true,"server_name":"h.example","ech":{"enabled":true,"config":["AEX+"]}})"},
        {"ech off but named", "security=tls&ech=false&ech_sni=o.example", false, false,
         R"({"enabled":true,"server_name":"h.example","ech":{"enabled":true,"query_server_name":"o.example"}})"},
        {"ech off", "security=tls&ech=0", false, false, R"({"enabled":true,"server_name":"h.example"})"},
    };
    // Comparing the dump instead of the JSON value also catches members written in a different
    // order.
    for (const TlsCase &c : cases)
        EXPECT_EQ(tlsOf(c.query, c.onByDefault, u"h.example"_qs, c.force).dump(), c.expected) << c.name;
}

TEST(Tls, AnIpAddressHintGivesNoServerName)
{
    // The hint is only a fallback, and an address in IPv4 or IPv6 form is left out of server_name.
    EXPECT_EQ(tlsOf("", true, u"10.0.0.1"_qs).dump(), R"({"enabled":true})");
    EXPECT_EQ(tlsOf("", true, u"2001:db8::1"_qs).dump(), R"({"enabled":true})");
    // 300 is too large for an IPv4 part, so this text is no address and is kept as a host name.
    EXPECT_EQ(tlsOf("", true, u"10.0.0.300"_qs).dump(), R"({"enabled":true,"server_name":"10.0.0.300"})");
    EXPECT_EQ(tlsOf("", true, std::nullopt).dump(), R"({"enabled":true})");
}

TEST(Tls, Refusals)
{
    // A bare pbk is enough to ask for Reality, so it fails for want of a key just as
    // security=reality does. Messages quote the value as the link spelled it: "Netscape" keeps its
    // capital and "tls1.4" keeps its prefix, although both are normalized before the lookup.
    const struct {
        const char *query;
        const char *message;
    } cases[] = {
        {"pbk", "Reality TLS requires public key (pbk)"},
        {"security=reality", "Reality TLS requires public key (pbk)"},
        {"security=tls&fp=Netscape",
         "Unknown uTLS fingerprint \"Netscape\". Supported: chrome, firefox, edge, safari, 360, qq, ios, android, random, "
         "randomized, chrome_psk, chrome_psk_shuffle, chrome_padding_psk_shuffle, chrome_pq, chrome_pq_psk"},
        {"security=tls&min_version=1.4", "Unknown TLS version \"1.4\" (supported: 1.0, 1.1, 1.2, 1.3)"},
        {"security=tls&max_version=tls1.4", "Unknown TLS version \"tls1.4\" (supported: 1.0, 1.1, 1.2, 1.3)"},
        {"security=tls&fragment_fallback_delay=soon", "Invalid duration \"soon\" (expected e.g. 10s, 1h, 500ms)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorOf([&] { (void)tlsOf(c.query); }), QString::fromUtf8(c.message)) << c.query;
    // The accepted counterparts: the TLS prefix is dropped in any case, and the two digits 13 get
    // their dot.
    EXPECT_EQ(tlsOf("security=tls&min_version=TLS1.2&max_version=13").dump(),
              R"({"enabled":true,"server_name":"h.example","min_version":"1.2","max_version":"1.3"})");
}

TEST(Tls, RemarksAndDroppedOptionsAreWarnings)
{
    // One query raises three remarks and still yields a usable TLS object. Their order follows
    // buildTls: first the security word, then the pin, then the ECH path.
    ShareWarnings warnings;
    const Json tls = tlsOf("security=xtls&pinsha256=AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA%3D%3D&ech=1&ech_config_path=/etc/x",
                           false, u"h.example"_qs, false, &warnings);
    EXPECT_EQ(tls.dump(), R"({"enabled":true,"server_name":"h.example","ech":{"enabled":true}})");
    // ASSERT stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(warnings.size(), 3);
    EXPECT_EQ(warnings[0].message, u"XTLS is not supported by sing-box; using regular TLS"_qs);
    EXPECT_EQ(warnings[1].message,
              u"Ignoring invalid certificate pin \"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==\""_qs)
        << "31 bytes is no SHA-256 pin";
    EXPECT_EQ(warnings[2].message, u"Ignoring file path option \"ech.config_path\""_qs);
    // The stored link is already masked, so neither the input field nor toString shows the user
    // part.
    EXPECT_EQ(warnings[2].input, u"vless://***@h.example:443"_qs);
    EXPECT_EQ(warnings[2].toString(), u"Ignoring file path option \"ech.config_path\" (vless://***@h.example:443)"_qs);
}

TEST(Tls, EchPathAloneEnablesNothing)
{
    // A path option is only reported. It doesn't count as a request for ECH, so no ech member
    // appears.
    ShareWarnings warnings;
    EXPECT_EQ(tlsOf("security=tls&ech_path=/k", false, u"h.example"_qs, false, &warnings).dump(),
              R"({"enabled":true,"server_name":"h.example"})");
    EXPECT_EQ(warnings.size(), 1);
}

// Runs buildTransport and returns its JSON. The isQuic check in here applies to each call made
// through this helper, so the flag and the "type" member can't drift apart unnoticed.
Json transportOf(const char *query, ShareWarnings *warnings = nullptr, const TransportOverrides &overrides = {})
{
    ShareWarnings local;
    const TransportBuild build =
        buildTransport(QString::fromLatin1(kLink), Query::parse(QString::fromUtf8(query)), warnings ? *warnings : local,
                       overrides);
    // is_object is tested first because raw TCP gives null, which has no "type" to look up.
    EXPECT_EQ(build.isQuic, build.transport.is_object() && build.transport["type"] == "quic");
    return build.transport;
}

TEST(Transport, BuildsEachKind)
{
    // In the WebSocket rows the path /ws?ed=2048 is split into "/ws" and 2048 bytes of early data,
    // while ?ed=10 leaves "/" and loses to the separate ed=64. In the headers row the entry with
    // an empty name is dropped and the number 1 turns into the string "1". The h2 host is split at
    // both commas and semicolons; httpupgrade cuts ed off its path without using the number.
    const struct {
        const char *query;
        const char *expected;
    } cases[] = {
        {"", "null"},
        {"type=tcp", "null"},
        {"net=RAW", "null"},
        {"type=ws&path=%2Fws%3Fed%3D2048&host=cdn.example",
         R"({"type":"ws","path":"/ws","headers":{"Host":"cdn.example"},"max_early_data":2048,"early_data_header_name":"Sec-WebSocket-Protocol"})"},
        {"type=websocket&path=%3Fed%3D10&ed=64&eh=X-Early",
         R"({"type":"ws","path":"/","max_early_data":64,"early_data_header_name":"X-Early"})"},
        {"type=ws&host=a.example&headers=%7B%22User-Agent%22%3A%22ua%22%2C%22%22%3A%22x%22%2C%22N%22%3A1%7D",
         R"({"type":"ws","headers":{"Host":"a.example","User-Agent":"ua","N":"1"}})"},
        {"type=h2&host=a.example,%20b.example;c&path=/h&method=PUT&idle-timeout=15&ping_timeout=5s",
         R"({"type":"http","host":["a.example","b.example","c"],"path":"/h","method":"PUT","idle_timeout":"15s","ping_timeout":"5s"})"},
        {"type=grpc&serviceName=svc&permit_without_stream=1",
         R"({"type":"grpc","service_name":"svc","permit_without_stream":true})"},
        {"network=gun", R"({"type":"grpc"})"},
        {"transport=http-upgrade&host=u.example&path=/up%3Fed%3D1",
         R"({"type":"httpupgrade","host":"u.example","path":"/up"})"},
        {"type=quic", R"({"type":"quic"})"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(transportOf(c.query).dump(), c.expected) << c.query;
}

TEST(Transport, GivenValuesReplaceTheQuery)
{
    // An override counts as soon as it is set, even when empty: the empty path hides /q from the
    // query and then leaves no path member at all.
    TransportOverrides overrides;
    overrides.network = u"ws"_qs;
    overrides.path = u""_qs;
    overrides.host = u"given.example"_qs;
    EXPECT_EQ(transportOf("type=grpc&path=/q&host=q.example", nullptr, overrides).dump(),
              R"({"type":"ws","headers":{"Host":"given.example"}})");
}

TEST(Transport, TcpHttpHeaderWarnsAndUnknownKindsAreRefused)
{
    ShareWarnings warnings;
    // The header type costs only a warning, because the link can still be used as raw TCP.
    EXPECT_TRUE(transportOf("type=tcp&headerType=http", &warnings).is_null());
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0].message, u"TCP HTTP header obfuscation is not supported by sing-box; using raw TCP"_qs);
    // Transports known by name but lacking in sing-box get a different message from names that are
    // unknown altogether.
    EXPECT_EQ(errorOf([] { (void)transportOf("type=kcp"); }), u"Transport \"kcp\" is not supported by sing-box"_qs);
    EXPECT_EQ(errorOf([] { (void)transportOf("type=XHTTP"); }), u"Transport \"XHTTP\" is not supported by sing-box"_qs);
    EXPECT_EQ(errorOf([] { (void)transportOf("type=carrier-pigeon"); }), u"Unknown transport \"carrier-pigeon\""_qs);
}

TEST(Multiplex, AndUdpOverTcp)
{
    // The helper returns the dumped text, so a switched-off feature reads as "null".
    const auto mux = [](const char *query) { return buildMultiplex(Query::parse(QString::fromUtf8(query))).dump(); };
    EXPECT_EQ(mux(""), "null");
    // The switch decides alone: with mux=0 the protocol that follows has no effect. A bare mux
    // without a value counts as on.
    EXPECT_EQ(mux("mux=0&mux-protocol=smux"), "null");
    EXPECT_EQ(mux("mux"), R"({"enabled":true})");
    EXPECT_EQ(mux("multiplex=1&mux_protocol=H2MUX&mux-max-connections=4&mux_min_streams=2&mux-max-streams=8&mux-padding=1"
                  "&mux-brutal=1&mux-brutal-up=10&mux_brutal_down=50"),
              R"({"enabled":true,"protocol":"h2mux","max_connections":4,"min_streams":2,"max_streams":8,"padding":true,"brutal":{"enabled":true,"up_mbps":10,"down_mbps":50}})");
    EXPECT_EQ(errorOf([&] { (void)mux("mux=1&mux-protocol=quic"); }),
              u"Unknown multiplex protocol \"quic\" (supported: h2mux, smux, yamux)"_qs);

    // UDP over TCP has three outcomes: null when off, plain true when no version is named, and an
    // object once version 1 or 2 is given.
    const auto uot = [](const char *query) { return buildUdpOverTcp(Query::parse(QString::fromUtf8(query))).dump(); };
    EXPECT_EQ(uot(""), "null");
    EXPECT_EQ(uot("uot=1"), "true");
    EXPECT_EQ(uot("udp-over-tcp&uot-version=2"), R"({"enabled":true,"version":2})");
    EXPECT_EQ(errorOf([&] { (void)uot("uot=1&uot_version=3"); }),
              u"Unknown UDP-over-TCP version 3 (supported: 1, 2)"_qs);
}

TEST(DialerAndQuicOptions, AreAddedInTheirOrder)
{
    // Starting with a member already present shows that both functions add to the object instead
    // of replacing it.
    Json outbound = {{"type", "x"}};
    // The options are deliberately out of order, since the output must follow the functions and
    // not the link. Note that recvWindowConn fills the stream window (100) and recv_window the
    // connection window (200).
    const Query query = Query::parse(u"connect-timeout=5&udp_fragment=1&mptcp&tfo=1&idle=30s&keepalive=10"
                                     "&recvWindowConn=100&recv_window=200&disable-mtu-discovery=1"
                                     "&max_concurrent_streams=3&initial_packet_size=1200"_qs);
    // QUIC options go first here, so their members precede the dialer ones in the expected text.
    applyQuicOptions(outbound, query);
    applyDialerOptions(outbound, query);
    EXPECT_EQ(outbound.dump(),
              R"({"type":"x","idle_timeout":"30s","keep_alive_period":"10s","stream_receive_window":100,"connection_receive_window":200,"disable_path_mtu_discovery":true,"max_concurrent_streams":3,"initial_packet_size":1200,"tcp_fast_open":true,"tcp_multi_path":true,"udp_fragment":true,"connect_timeout":"5s"})");
}

TEST(PublicKeyPin, Encoding)
{
    // 64 hex digits make 32 bytes, the size of a SHA-256 digest, which base64 writes as 43
    // characters and one "=".
    EXPECT_EQ(encodePublicKeyPin(QString(64, QLatin1Char('0'))).dump(),
              R"(["AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="])");
    // The prefix is matched in any case, and spaces around or inside the pin are ignored.
    EXPECT_EQ(encodePublicKeyPin(u" SHA256/ AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA= "_qs).dump(),
              R"(["AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="])");
    // With one digit missing the text is no longer read as hex, and 63 base64 characters could
    // hold 47 bytes at most, not 32.
    EXPECT_TRUE(encodePublicKeyPin(QString(63, QLatin1Char('0'))).is_null());
    EXPECT_TRUE(encodePublicKeyPin(u"not a pin"_qs).is_null());
}

} // namespace
