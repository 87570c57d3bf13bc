/*
 * Turns a share link into a sing-box outbound, or throws ShareParseException with the reason.
 * parseShareScheme chooses a parser by the link's scheme. The parsers here split the link, check
 * its options, build TLS settings where the scheme uses them, allocate a tag and fill in the
 * outbound, then hand it to one of two finishing functions for the shared options. The tag
 * allocator and the warning list come from the caller and travel through the parsers in a
 * SchemeContext.
 */
#include "tessel_singbox_client/parser/scheme_parsers.h"

#include "tessel_singbox_client/parser/scheme_support.h"
#include "tessel_singbox_client/parser/tls_and_transport.h"

namespace tessel::singbox {

using namespace detail;

namespace {

// The server-port list: parts split at "," and "/", a hyphenated range written with ":".
Json serverPorts(const Query &query)
{
    Json ports = Json::array();
    // The option has four accepted spellings; without any of them the list stays empty.
    const auto given = query.getAny({u"mport", u"ports", u"server_ports", u"server-ports"});
    if (!given)
        return ports;
    qsizetype start = 0;
    const QStringView text(*given);
    // Runs one step past the end so that the last part is closed by the same branch as the others:
    // "443,5000-6000" gives "443" and "5000:6000".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        // The end test must come first, since text[i] is out of range when i equals the size.
        if (i == text.size() || text[i] == QLatin1Char(',') || text[i] == QLatin1Char('/')) {
            QString part = text.sliced(start, i - start).trimmed().toString();
            // Doubled or trailing separators produce empty parts, which are dropped. The parts are
            // not checked to be port numbers.
            if (!part.isEmpty())
                ports.push_back(part.replace(QLatin1Char('-'), QLatin1Char(':')).toStdString());
            start = i + 1;
        }
    }
    return ports;
}

// A lower-case value that must be one of `allowed`; `what` names it in the refusal.
std::optional<QString> oneOf(const std::optional<QString> &given, const QStringList &allowed, const QString &what)
{
    // An absent option is passed on as absent; only a value that was given can be refused.
    if (!given)
        return std::nullopt;
    // Case and outer blanks are forgiven, so " BBR " matches "bbr". The refusal quotes the text as
    // the link gave it. A blank value is not taken as absent: it is refused unless the list allows
    // it.
    const QString value = given->trimmed().toLower();
    if (!allowed.contains(value))
        throw ShareParseException(QStringLiteral("Unknown ") + what + QLatin1Char(' ') + quoted(*given)
                                  + QStringLiteral(" (supported: ") + allowed.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return value;
}

// The last step for Hysteria, Hysteria2 and TUIC. The QUIC and dialer options are applied to the
// already compacted object.
Json finishQuicOutbound(Json outbound, const Query &query)
{
    outbound = compact(std::move(outbound));
    applyQuicOptions(outbound, query);
    applyDialerOptions(outbound, query);
    return outbound;
}

// The same ending without QUIC options. Naive links end here too, even those with the QUIC scheme.
Json finishOutbound(Json outbound, const Query &query)
{
    outbound = compact(std::move(outbound));
    applyDialerOptions(outbound, query);
    return outbound;
}

Json parseHysteria(const QString &link, SchemeContext &context)
{
    const ShareUri uri = parseShareUri(link);
    const Query &query = uri.query;
    // The credential may stand in the user info or under one of these query names. Having none is
    // not refused here, unlike in parseAnyTls and parseSnell.
    const std::optional<QString> auth = userInfoOrQuery(uri, {u"auth", u"auth-str", u"auth_str", u"authstr"});
    // Another protocol does not stop the import; it only adds a warning. The comparison ignores
    // case, so "UDP" passes silently.
    if (const auto protocol = query.getAny({u"protocol"}); protocol && protocol->toLower() != u"udp")
        addShareWarning(context.warnings,
                        QStringLiteral("Hysteria protocol ") + quoted(*protocol)
                            + QStringLiteral(" is not supported by sing-box; using QUIC"),
                        uri.link);
    // Hysteria links may give the TLS server name as "peer", which the other parsers here do not
    // look for. TLS is built before the tag is allocated, so if it throws, no tag has been used
    // up.
    Json tls = buildTls(true, uri.link, query, serverNameHint(query.getAny({u"peer", u"sni"}), uri), context.warnings,
                        true);
    Json outbound = startOutbound("hysteria", context.tags.allocate(uri.name, QStringLiteral("hysteria")), uri);
    putCompacted(outbound, "server_ports", serverPorts(query));
    putCompacted(outbound, "hop_interval", jsonString(parseDuration(query.getAny({u"hop-interval", u"hop_interval"}))));
    putCompacted(outbound, "up_mbps", jsonInteger(query.integer({u"upmbps", u"up_mbps", u"up"})));
    putCompacted(outbound, "down_mbps", jsonInteger(query.integer({u"downmbps", u"down_mbps", u"down"})));
    putCompacted(outbound, "obfs", jsonString(query.getAny({u"obfs", u"obfsParam", u"obfs-password"})));
    putCompacted(outbound, "auth_str", jsonString(auth));
    putCompacted(outbound, "tls", std::move(tls));
    return finishQuicOutbound(std::move(outbound), query);
}

Json parseHysteria2(const QString &link, SchemeContext &context)
{
    const ShareUri uri = parseShareUri(link);
    const Query &query = uri.query;
    const std::optional<QString> password = userInfoOrQuery(uri, {u"auth", u"password"});
    Json obfs;
    const auto obfsGiven = query.getAny({u"obfs"});
    if (obfsGiven && obfsGiven->toLower() != u"none") {
        const QString obfsType = obfsGiven->toLower();
        if (obfsType != u"salamander" && obfsType != u"gecko")
            throw ShareParseException(QStringLiteral("Unknown Hysteria2 obfs ") + quoted(*obfsGiven)
                                      + QStringLiteral(" (supported: salamander, gecko)"));
        const auto obfsPassword = query.getAny({u"obfs-password", u"obfs_password", u"obfspassword"});
        if (!obfsPassword)
            throw ShareParseException(QStringLiteral("Hysteria2 obfs requires obfs-password"));
        Json object = Json::object();
        putCompacted(object, "type", toUtf8String(obfsType));
        putCompacted(object, "password", toUtf8String(*obfsPassword));
        // The packet size limits are read for gecko only; on a salamander link they are ignored
        // without a warning.
        if (obfsType == u"gecko") {
            putCompacted(object, "min_packet_size", jsonInteger(query.integer({u"obfs-min-packet-size", u"min_packet_size"})));
            putCompacted(object, "max_packet_size", jsonInteger(query.integer({u"obfs-max-packet-size", u"max_packet_size"})));
        }
        obfs = compact(std::move(object));
    }
    Json tls = buildTls(true, uri.link, query, serverNameHint(query.getAny({u"sni"}), uri), context.warnings, true);
    Json outbound = startOutbound("hysteria2", context.tags.allocate(uri.name, QStringLiteral("hy2")), uri);
    putCompacted(outbound, "server_ports", serverPorts(query));
    putCompacted(outbound, "hop_interval", jsonString(parseDuration(query.getAny({u"hop-interval", u"hop_interval"}))));
    putCompacted(outbound, "hop_interval_max", jsonString(parseDuration(query.getAny({u"hop-interval-max", u"hop_interval_max"}))));
    putCompacted(outbound, "up_mbps", jsonInteger(query.integer({u"upmbps", u"up_mbps", u"up"})));
    putCompacted(outbound, "down_mbps", jsonInteger(query.integer({u"downmbps", u"down_mbps", u"down"})));
    putCompacted(outbound, "obfs", std::move(obfs));
    putCompacted(outbound, "password", jsonString(password));
    putCompacted(outbound, "tls", std::move(tls));
    // An unknown profile refuses the whole link, while an absent one passes through oneOf as
    // absent.
    putCompacted(outbound, "bbr_profile", jsonString(oneOf(query.getAny({u"bbr_profile", u"bbr-profile"}),
                                               {QStringLiteral("standard"), QStringLiteral("conservative"),
                                                QStringLiteral("aggressive")},
                                               QStringLiteral("Hysteria2 bbr_profile"))));
    putCompacted(outbound, "disable_chrome_parrot", query.flag({u"disable_chrome_parrot"}));
    return finishQuicOutbound(std::move(outbound), query);
}

Json parseTuic(const QString &link, SchemeContext &context)
{
    const ShareUri uri = parseShareUri(link);
    const Query &query = uri.query;
    // The checks in this parser must precede the lines that fill in "uuid" and "password", because
    // those dereference the user and the password without testing them again.
    if (!nonEmpty(uri.userInfo))
        throw ShareParseException(QStringLiteral("TUIC UUID and password are required"));
    // User info without a password is taken for the single token of TUIC v4, which has no place in
    // a v5 outbound.
    if (!uri.password())
        throw ShareParseException(
            QStringLiteral("TUIC v4 token URIs are not supported; sing-box requires TUIC v5 (uuid:password)"));
    // Catches ":secret", where the user info is not empty but the UUID is.
    if (uri.user()->isEmpty())
        throw ShareParseException(QStringLiteral("TUIC UUID is required"));
    Json tls = buildTls(true, uri.link, query, serverNameHint(query.getAny({u"sni"}), uri), context.warnings, true);
    Json outbound = startOutbound("tuic", context.tags.allocate(uri.name, QStringLiteral("tuic")), uri);
    putCompacted(outbound, "uuid", toUtf8String(*uri.user()));
    putCompacted(outbound, "password", toUtf8String(*uri.password()));
    std::optional<QString> congestion;
    // Spellings are unified before the check: "New-Reno" becomes "new_reno" through the hyphen
    // replacement, and "newreno" through the extra case below. The message quotes the original
    // text.
    if (const auto given = query.getAny({u"congestion_control", u"congestion-control", u"cc"})) {
        QString value = given->trimmed().toLower().replace(QLatin1Char('-'), QLatin1Char('_'));
        if (value == u"newreno")
            value = QStringLiteral("new_reno");
        if (value != u"cubic" && value != u"new_reno" && value != u"bbr")
            throw ShareParseException(QStringLiteral("Unknown TUIC congestion_control ") + quoted(*given)
                                      + QStringLiteral(" (supported: cubic, new_reno, bbr)"));
        // Set only when the link names an algorithm, so no default is chosen on the link's behalf.
        congestion = value;
    }
    putCompacted(outbound, "congestion_control", jsonString(congestion));
    putCompacted(outbound, "udp_relay_mode", jsonString(oneOf(query.getAny({u"udp_relay_mode", u"udp-relay-mode"}),
                         {QStringLiteral("native"), QStringLiteral("quic")}, QStringLiteral("TUIC udp_relay_mode"))));
    putCompacted(outbound, "udp_over_stream", query.flag({u"udp_over_stream", u"udp-over-stream"}));
    // "reduce_rtt" is accepted as a third name for the same switch.
    putCompacted(outbound, "zero_rtt_handshake", query.flag({u"zero_rtt_handshake", u"zero-rtt-handshake", u"reduce_rtt"}));
    putCompacted(outbound, "heartbeat", jsonString(parseDuration(query.getAny({u"heartbeat"}))));
    putCompacted(outbound, "tls", std::move(tls));
    return finishQuicOutbound(std::move(outbound), query);
}

Json parseAnyTls(const QString &link, SchemeContext &context)
{
    const ShareUri uri = parseShareUri(link);
    const Query &query = uri.query;
    // The password may come from the user info or the query. Without one this throws before TLS is
    // built or a tag is taken.
    const QString password
        = requiredUserInfoOrQuery(uri, {u"password", u"auth"}, QStringLiteral("AnyTLS password is required"));
    Json tls = buildTls(true, uri.link, query, serverNameHint(query.getAny({u"sni"}), uri), context.warnings, true);
    Json outbound = startOutbound("anytls", context.tags.allocate(uri.name, QStringLiteral("anytls")), uri);
    putCompacted(outbound, "password", toUtf8String(password));
    // The two idle times are parsed as durations, while the minimum number of sessions is a plain
    // integer.
    putCompacted(outbound, "idle_session_check_interval", jsonString(parseDuration(query.getAny({u"idle_session_check_interval"}))));
    putCompacted(outbound, "idle_session_timeout", jsonString(parseDuration(query.getAny({u"idle_session_timeout"}))));
    putCompacted(outbound, "min_idle_session", jsonInteger(query.integer({u"min_idle_session"})));
    putCompacted(outbound, "client_metadata", jsonString(query.getAny({u"client_metadata"})));
    putCompacted(outbound, "tls", std::move(tls));
    return finishOutbound(std::move(outbound), query);
}

// Takes a link that is already split, so that both entry points can share it. The scheme settles
// the SOCKS version first, and the query is consulted only where the scheme leaves a choice.
Json parseSocksUri(const ShareUri &uri, SchemeContext &context)
{
    const Query &query = uri.query;
    QString version;
    if (uri.scheme == u"socks4") {
        // Only an exact "4a" changes the version. Any other value is ignored, so socks4 with
        // version=5 still gives "4".
        version = query.getAny({u"version"}) == QStringLiteral("4a") ? QStringLiteral("4a") : QStringLiteral("4");
    } else if (uri.scheme == u"socks5") {
        // The scheme is explicit, so a version in the query is not even read.
        version = QStringLiteral("5");
    } else {
        const auto given = query.getAny({u"version"});
        // Plain "socks" means 5 unless the link says otherwise. Past this test a value is present,
        // so oneOf either returns one or throws, and its result can be dereferenced.
        if (!given || given->trimmed().isEmpty())
            version = QStringLiteral("5");
        else
            version = *oneOf(given, {QStringLiteral("4"), QStringLiteral("4a"), QStringLiteral("5")},
                             QStringLiteral("SOCKS version"));
    }
    Json outbound = startOutbound("socks", context.tags.allocate(uri.name, QStringLiteral("socks")), uri);
    putCompacted(outbound, "version", toUtf8String(version));
    putCompacted(outbound, "username", jsonString(uri.user()));
    putCompacted(outbound, "password", jsonString(uri.password()));
    putCompacted(outbound, "udp_over_tcp", buildUdpOverTcp(query));
    return finishOutbound(std::move(outbound), query);
}

Json parseHttpUri(const ShareUri &uri, SchemeContext &context)
{
    const Query &query = uri.query;
    const bool secure = uri.scheme == u"https";
    const bool looksLikeProxy = uri.userInfo.has_value() || uri.hostIsIp() || uri.port != (secure ? 443 : 80)
                                || uri.path.isEmpty() || uri.path == u"/";
    if (!looksLikeProxy)
        throw ShareParseException(QStringLiteral("This looks like a remote config URL, not an HTTP proxy share link. "
                                                 "Use Remote URL import instead."));
    // Plain HTTP goes through buildTls as well, but with TLS off and without the link's "sni" as a
    // name hint.
    Json tls = secure ? buildTls(true, uri.link, query, serverNameHint(query.getAny({u"sni"}), uri), context.warnings, true)
                      : buildTls(false, uri.link, query, serverNameHint(std::nullopt, uri), context.warnings);
    Json outbound = startOutbound("http", context.tags.allocate(uri.name, QStringLiteral("http")), uri);
    putCompacted(outbound, "username", jsonString(uri.user()));
    putCompacted(outbound, "password", jsonString(uri.password()));
    // A lone "/" says no more than an absent path, so it is passed on as null.
    putCompacted(outbound, "path", uri.path == u"/" ? Json() : jsonString(uri.path));
    putCompacted(outbound, "headers", parseExtraHeaders(query));
    putCompacted(outbound, "tls", std::move(tls));
    return finishOutbound(std::move(outbound), query);
}

// Splits the link for parseSocksUri; parseShareSchemeUri calls that function directly when the
// link is already split.
Json parseSocks(const QString &link, SchemeContext &context)
{
    return parseSocksUri(parseShareUri(link), context);
}

Json parseHttp(const QString &link, SchemeContext &context)
{
    return parseHttpUri(parseShareUri(link), context);
}

Json parseSsh(const QString &link, SchemeContext &context)
{
    const ShareUri uri = parseShareUri(link);
    const Query &query = uri.query;
    // The user info wins over the query, but an empty user there counts as absent. Both user and
    // password may end up missing without a refusal.
    std::optional<QString> user = nonEmpty(uri.user());
    if (!user)
        user = query.getAny({u"user", u"username"});
    std::optional<QString> password = nonEmpty(uri.password());
    if (!password)
        password = query.getAny({u"password"});
    Json outbound = startOutbound("ssh", context.tags.allocate(uri.name, QStringLiteral("ssh")), uri);
    putCompacted(outbound, "user", jsonString(user));
    putCompacted(outbound, "password", jsonString(password));
    // The key itself may travel in the link. A path to a key file only leads to a warning, and its
    // value is never read into the outbound.
    putCompacted(outbound, "private_key", jsonString(query.getAny({u"private_key", u"privatekey"})));
    // A key file on this machine is never named by a link.
    if (query.getAny({u"private_key_path", u"key-path"}))
        warnDroppedPathOption(context.warnings, QStringLiteral("private_key_path"), uri.link);
    putCompacted(outbound, "private_key_passphrase", jsonString(query.getAny({u"private_key_passphrase", u"passphrase"})));
    // Host keys and their algorithms are lists in the outbound, so even a single value is written
    // as an array.
    Json hostKeys = Json::array();
    for (const QString &key : query.list({u"host_key", u"hostkey"}))
        hostKeys.push_back(toUtf8String(key));
    putCompacted(outbound, "host_key", std::move(hostKeys));
    Json algorithms = Json::array();
    for (const QString &algorithm : query.list({u"host_key_algorithms", u"host-key-algs"}))
        algorithms.push_back(toUtf8String(algorithm));
    putCompacted(outbound, "host_key_algorithms", std::move(algorithms));
    putCompacted(outbound, "client_version", jsonString(query.getAny({u"client_version"})));
    return finishOutbound(std::move(outbound), query);
}

Json parseSnell(const QString &link, SchemeContext &context)
{
    const ShareUri uri = parseShareUri(link);
    const Query &query = uri.query;
    // The key is mandatory and may stand in the user info or the query; without it the link is
    // refused before anything is built.
    const QString psk = requiredUserInfoOrQuery(uri, {u"psk", u"password"}, QStringLiteral("Snell PSK is required"));
    // A link without a version is taken as version 4, and that default is written to the outbound
    // like a given value.
    const qint64 version = query.integer({u"version", u"v"}).value_or(4);
    if (version != 4 && version != 6)
        throw ShareParseException(QStringLiteral("Snell outbound version must be 4 or 6, got ")
                                  + QString::number(version));
    Json outbound = startOutbound("snell", context.tags.allocate(uri.name, QStringLiteral("snell")), uri);
    putCompacted(outbound, "version", version);
    putCompacted(outbound, "psk", toUtf8String(psk));
    putCompacted(outbound, "userkey", jsonString(query.getAny({u"userkey", u"user-key"})));
    putCompacted(outbound, "reuse", query.flag({u"reuse"}));
    // The version decides which options are read at all. A "mode" on a version 4 link, or an
    // "obfs" on a version 6 link, is neither checked nor reported.
    if (version == 4) {
        putCompacted(outbound, "obfs_mode", jsonString(oneOf(query.getAny({u"obfs", u"obfs_mode"}),
                                                 {QStringLiteral("none"), QStringLiteral("http"), QStringLiteral("tls")},
                                                 QStringLiteral("Snell obfs_mode"))));
        putCompacted(outbound, "obfs_host", jsonString(query.getAny({u"obfs-host", u"obfs_host"})));
    } else {
        putCompacted(outbound, "mode", jsonString(oneOf(query.getAny({u"mode"}),
                                            {QStringLiteral("default"), QStringLiteral("unshaped"),
                                             QStringLiteral("unsafe-raw")},
                                            QStringLiteral("Snell mode"))));
    }
    return finishOutbound(std::move(outbound), query);
}

Json parseNaive(const QString &link, SchemeContext &context)
{
    const ShareUri uri = parseShareUri(link);
    const Query &query = uri.query;
    // TLS is on for both naive schemes, with no option here to turn it off.
    Json tls = buildTls(true, uri.link, query, serverNameHint(query.getAny({u"sni"}), uri), context.warnings, true);
    Json outbound = startOutbound("naive", context.tags.allocate(uri.name, QStringLiteral("naive")), uri);
    putCompacted(outbound, "username", jsonString(uri.user()));
    putCompacted(outbound, "password", jsonString(uri.password()));
    // The scheme alone selects the transport: "naive+quic" gives true and "naive+https" gives
    // false.
    putCompacted(outbound, "quic", uri.scheme == u"naive+quic");
    putCompacted(outbound, "insecure_concurrency", jsonInteger(query.integer({u"insecure_concurrency"})));
    putCompacted(outbound, "extra_headers", parseExtraHeaders(query));
    putCompacted(outbound, "udp_over_tcp", buildUdpOverTcp(query));
    // "cc" is shared with TUIC, but the accepted names differ: here it is "reno" and not
    // "new_reno", and hyphens are not rewritten.
    putCompacted(outbound, "quic_congestion_control", jsonString(oneOf(query.getAny({u"quic_congestion_control", u"cc"}),
                         {QStringLiteral("bbr"), QStringLiteral("bbr2"), QStringLiteral("cubic"), QStringLiteral("reno")},
                         QStringLiteral("naive quic_congestion_control"))));
    putCompacted(outbound, "tls", std::move(tls));
    return finishOutbound(std::move(outbound), query);
}

} // namespace

// The entry point for a link as text. Schemes are matched in lower case, and each branch returns
// or throws, so reaching the end means the scheme is unknown.
Json parseShareScheme(const QString &line, TagAllocator &tags, ShareWarnings &warnings)
{
    const QString link = line.trimmed();
    const qsizetype separator = schemeSeparator(link);
    // Without a separator the whole line stands in for the scheme. It then normally matches
    // nothing and ends in the last refusal.
    const QString scheme = (separator < 0 ? link : link.first(separator)).toLower();
    SchemeContext context{tags, warnings};

    if (scheme == u"ss")
        return parseShadowsocks(link, context);
    if (scheme == u"shadowsocks" && separator >= 0) // the long spelling of the same links
        return parseShadowsocks(QStringLiteral("ss") + link.sliced(separator), context);
    if (scheme == u"vless")
        return parseVless(link, context);
    if (scheme == u"vmess")
        return parseVmess(link, context);
    if (scheme == u"trojan" || scheme == u"trojan-go")
        return parseTrojan(link, context);
    if (scheme == u"socks" || scheme == u"socks4" || scheme == u"socks5")
        return parseSocks(link, context);
    if (scheme == u"http" || scheme == u"https")
        return parseHttp(link, context);
    if (scheme == u"hysteria" || scheme == u"hy")
        return parseHysteria(link, context);
    if (scheme == u"hysteria2" || scheme == u"hy2")
        return parseHysteria2(link, context);
    if (scheme == u"tuic")
        return parseTuic(link, context);
    if (scheme == u"anytls")
        return parseAnyTls(link, context);
    if (scheme == u"ssh")
        return parseSsh(link, context);
    if (scheme == u"snell")
        return parseSnell(link, context);
    // Both spellings share a parser, which looks at the scheme again to set "quic".
    if (scheme == u"naive+https" || scheme == u"naive+quic")
        return parseNaive(link, context);
    // Schemes that are recognised but cannot become an outbound get their own explanation here,
    // ahead of the general refusal.
    if (scheme == u"ssr")
        throw ShareParseException(QStringLiteral("ShadowsocksR is removed in sing-box 1.6+ and cannot be imported"));
    if (scheme == u"wg" || scheme == u"wireguard")
        throw ShareParseException(
            QStringLiteral("WireGuard is a sing-box endpoint (not an outbound) and is not imported from share links"));
    // A line without "://" is named whole; it may be a bare credential, so it is masked.
    throw ShareParseException(QStringLiteral("Unsupported share scheme ")
                              + quoted(separator < 0 ? maskShareLink(link).toLower() : scheme));
}

// The entry point for a link that is already split. SOCKS and HTTP links are used as they are,
// which spares a second parse; the other schemes go back to their text and take the usual route.
Json parseShareSchemeUri(const ShareUri &uri, TagAllocator &tags, ShareWarnings &warnings)
{
    SchemeContext context{tags, warnings};
    if (uri.scheme == u"socks" || uri.scheme == u"socks4" || uri.scheme == u"socks5")
        return parseSocksUri(uri, context);
    if (uri.scheme == u"http" || uri.scheme == u"https")
        return parseHttpUri(uri, context);
    return parseShareScheme(uri.link, tags, warnings);
}

} // namespace tessel::singbox
