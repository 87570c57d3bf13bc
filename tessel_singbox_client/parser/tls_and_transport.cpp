/*
 * Turns the query options of a share link into pieces of a sing-box outbound. The build functions
 * return a JSON value, with null meaning that the feature is off, while the apply functions write
 * members straight into the caller's outbound. They keep no state between calls, so their order
 * matters only for the order of members and warnings. Input that can't be used throws
 * ShareParseException; options that can be left out are reported in ShareWarnings, with the link
 * masked. Members go through putCompacted, which leaves out null, false and empty values, so the
 * builders can offer each option without testing it first.
 */
#include "tessel_singbox_client/parser/tls_and_transport.h"

#include "tessel_singbox_client/parser/share_codec.h"

#include <QRegularExpression>

namespace tessel::singbox {

namespace {

// Entries are lower case because buildTls lowers the link's value before the lookup. The same list
// is joined into the error text, so its order is visible to the user and checked by the tests.
const QStringList &knownFingerprints()
{
    static const QStringList list{
        QStringLiteral("chrome"),     QStringLiteral("firefox"),
        QStringLiteral("edge"),       QStringLiteral("safari"),
        QStringLiteral("360"),        QStringLiteral("qq"),
        QStringLiteral("ios"),        QStringLiteral("android"),
        QStringLiteral("random"),     QStringLiteral("randomized"),
        QStringLiteral("chrome_psk"), QStringLiteral("chrome_psk_shuffle"),
        QStringLiteral("chrome_padding_psk_shuffle"), QStringLiteral("chrome_pq"),
        QStringLiteral("chrome_pq_psk")};
    return list;
}

// Lists transports that share links use but sing-box lacks, so that they get a clearer message
// than an unknown name. The name must already be trimmed and lower case.
bool isUnsupportedTransport(const QString &network)
{
    static const QStringList list{QStringLiteral("kcp"),   QStringLiteral("mkcp"),         QStringLiteral("xhttp"),
                                  QStringLiteral("splithttp"), QStringLiteral("split"), QStringLiteral("xhttpupgrade"),
                                  QStringLiteral("mekya")};
    return list.contains(network);
}

// Brings a TLS version to the form "1.2". A missing or blank value gives nothing, which leaves the
// member out; anything else that isn't 1.0 to 1.3 throws.
std::optional<QString> tlsVersion(const std::optional<QString> &value)
{
    if (!value || value->trimmed().isEmpty())
        return std::nullopt;
    QString version = value->trimmed().toLower();
    if (version.startsWith(u"tls"))
        version.remove(0, 3);
    // Adds the dot to the short form: "TLS13" has become "13" by now and turns into "1.3". A value
    // such as "14" is left alone and fails the check below.
    if (version.size() == 2 && version[0] == QLatin1Char('1') && version[1] >= QLatin1Char('0')
        && version[1] <= QLatin1Char('3'))
        version.insert(1, QLatin1Char('.'));
    if (version == u"1.0" || version == u"1.1" || version == u"1.2" || version == u"1.3")
        return version;
    // Quotes the value as given, not the lowered and shortened copy.
    throw ShareParseException(QStringLiteral("Unknown TLS version ") + quoted(*value)
                              + QStringLiteral(" (supported: 1.0, 1.1, 1.2, 1.3)"));
}

// A transport path split from the early data length that links tend to append to it. Both stay
// unset for a missing or empty path, and length also when the path has no ed parameter.
struct PathEarlyData {
    std::optional<QString> path;
    std::optional<qint64> length;
};

// Splits "/ws?ed=2048" into the path "/ws" and the length 2048. Callers other than webSocket use
// just the path, so that the appended parameters don't reach the server as part of it.
PathEarlyData stripEarlyData(const std::optional<QString> &path)
{
    if (!path || path->isEmpty())
        return {};
    // Decoding comes before the search, so that a question mark still written as %3F is found as
    // well.
    const QString decoded = decodeComponent(*path);
    const qsizetype question = decoded.indexOf(QLatin1Char('?'));
    if (question < 0)
        return {decoded, std::nullopt};
    // A path made of parameters only, such as "?ed=10", has nothing before the question mark and
    // becomes the root path.
    QString before = decoded.first(question);
    if (before.isEmpty())
        before = QStringLiteral("/");
    // The text after the question mark is read as a query of its own. Only ed is taken from it;
    // other parameters are dropped along with it.
    return {before, Query::parse(QStringView(decoded).sliced(question + 1)).integer({u"ed"})};
}

// Splits a host value at commas and semicolons. Without a host the array is empty, and
// putCompacted then leaves the member out.
Json hostList(const std::optional<QString> &host)
{
    Json list = Json::array();
    if (!host)
        return list;
    qsizetype start = 0;
    const QStringView text(*host);
    // The loop runs one step past the last character so that the final part is closed too, and the
    // index test comes first so that text[i] isn't read there. For "a.example, b.example;c" the
    // cuts fall at 9, 20 and the end at 22.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == QLatin1Char(',') || text[i] == QLatin1Char(';')) {
            const QStringView part = text.sliced(start, i - start).trimmed();
            // Skips the empty parts that doubled or trailing separators leave behind.
            if (!part.isEmpty())
                list.push_back(toUtf8String(part));
            start = i + 1;
        }
    }
    return list;
}

// Builds the WebSocket transport. Early data and headers can each come from two places in the
// link, and the steps below settle which one wins.
Json webSocket(const Query &query, const std::optional<QString> &path, const std::optional<QString> &host)
{
    const PathEarlyData early = stripEarlyData(path);
    // A length given as a query option of its own beats the one appended to the path: ed=64 with
    // the path "?ed=10" gives 64.
    std::optional<qint64> maxEarlyData = query.integer({u"ed", u"max-early-data", u"max_early_data"});
    if (!maxEarlyData)
        maxEarlyData = early.length;
    std::optional<QString> headerName =
        query.getAny({u"eh", u"early-data-header-name", u"early_data_header_name"});
    // The default header name is filled in only when there is a length, so that a link without
    // early data doesn't gain a header name. A name from the link is kept either way.
    if (!headerName && maxEarlyData)
        headerName = QStringLiteral("Sec-WebSocket-Protocol");
    Json headers = objectWithCapacity(4);
    if (host && !host->isEmpty())
        headers["Host"] = toUtf8String(*host);
    const Json extra = parseExtraHeaders(query);
    // The extra headers are copied after the host, so an entry spelled "Host" in them replaces the
    // value from the host option. parseExtraHeaders gives null when there is nothing usable, hence
    // the check.
    if (extra.is_object()) {
        for (const auto &[key, value] : extra.items())
            headers[key] = value;
    }
    Json ws = objectWithCapacity(8);
    putCompacted(ws, "type", "ws");
    putCompacted(ws, "path", jsonString(early.path));
    putCompacted(ws, "headers", std::move(headers));
    putCompacted(ws, "max_early_data", jsonInteger(maxEarlyData));
    putCompacted(ws, "early_data_header_name", jsonString(headerName));
    return compact(std::move(ws));
}

} // namespace

// Masks the link before storing it, so callers pass the raw link and its credentials don't end up
// in the warning.
void addShareWarning(ShareWarnings &warnings, const QString &message, const QString &link)
{
    warnings.append({message, maskShareLink(link)});
}

// Reports an option that names a file. The caller passes the sing-box name of the option, such as
// ech.config_path, whatever spelling the link used.
void warnDroppedPathOption(ShareWarnings &warnings, const QString &option, const QString &link)
{
    addShareWarning(warnings, QStringLiteral("Ignoring file path option ") + quoted(option), link);
}

// Builds the TLS object, or returns null when TLS is off. It first decides whether TLS is on, then
// checks the fingerprint and the Reality key, and only then fills the object. tlsOnByDefault can
// be overruled by the link, whereas force can't. The hint serves as server name when the link
// names none.
Json buildTls(bool tlsOnByDefault, const QString &link, const Query &query,
              const std::optional<QString> &serverNameHint, ShareWarnings &warnings, bool force)
{
    // For a link with only tls=1 this holds "1", which matches none of the words below; the flag
    // test in "on" is what turns TLS on then.
    const QString security = query.getAny({u"security", u"tls"}).value_or(QString()).toLower();
    // Having pbk at all asks for Reality, even without a value. That way a bare pbk runs into the
    // missing key error instead of quietly giving plain TLS.
    const bool reality = security == u"reality" || query.has(u"pbk")
                         || query.getAny({u"pbk", u"publickey", u"public_key"}).has_value();
    const bool on = force || tlsOnByDefault || reality || security == u"tls" || security == u"xtls"
                    || query.flag({u"tls"});
    // An explicit none or off beats the default and a tls flag. Only force or signs of Reality
    // still lead on from here.
    if (security == u"none" || security == u"off") {
        if (!force && !reality)
            return nullptr;
    } else if (!on) {
        return nullptr;
    }
    // Comes after the early returns, so the remark is made only when a TLS object is being built.
    if (security == u"xtls")
        addShareWarning(warnings, QStringLiteral("XTLS is not supported by sing-box; using regular TLS"), link);

    std::optional<QString> serverName = query.getAny({u"sni", u"peer", u"servername", u"server_name"});
    // Server name indication carries host names and not addresses, so an IP hint is passed over.
    // This limits the hint alone: a name given in the link is taken as it stands.
    if (!serverName && serverNameHint && !serverNameHint->isEmpty() && !looksLikeIpLiteral(*serverNameHint))
        serverName = serverNameHint;

    // The original spelling is kept next to the lowered one because the error message quotes what
    // the link said.
    const std::optional<QString> fingerprintGiven = query.getAny({u"fp", u"fingerprint"});
    const QString fingerprint = fingerprintGiven.value_or(QString()).toLower();
    if (!fingerprint.isEmpty() && !knownFingerprints().contains(fingerprint))
        throw ShareParseException(QStringLiteral("Unknown uTLS fingerprint ") + quoted(*fingerprintGiven)
                                  + QStringLiteral(". Supported: ") + knownFingerprints().join(QStringLiteral(", ")));

    const QString publicKey = query.getAny({u"pbk", u"publickey", u"public_key", u"public-key"}).value_or(QString());
    const QString shortId = query.getAny({u"sid", u"shortid", u"short_id"}).value_or(QString());
    // The key is checked before the object is started, so a Reality object below has a non-empty
    // public_key.
    if (reality && publicKey.isEmpty())
        throw ShareParseException(QStringLiteral("Reality TLS requires public key (pbk)"));

    // Members are dumped in the order they are added, and the tests compare that text, so moving a
    // line here changes the output.
    Json tls = objectWithCapacity(8);
    putCompacted(tls, "enabled", true);
    putCompacted(tls, "server_name", jsonString(serverName));
    putCompacted(tls, "disable_sni", query.flag({u"disable_sni", u"disablesni", u"disable-sni"}));
    // Certificate checks are switched off only by an explicit true value.
    putCompacted(tls, "insecure", query.explicitFlag({u"insecure", u"allowinsecure", u"allow_insecure", u"skip-cert-verify",
                                          u"skip_cert_verify"}));
    Json alpn = Json::array();
    for (const QString &protocol : query.list({u"alpn"}))
        alpn.push_back(toUtf8String(protocol));
    putCompacted(tls, "alpn", std::move(alpn));
    // Absent versions come back unset and leave no member, while an unknown one throws from
    // tlsVersion and ends the whole build.
    putCompacted(tls, "min_version", jsonString(tlsVersion(query.getAny({u"min_version", u"minversion", u"min-version"}))));
    putCompacted(tls, "max_version", jsonString(tlsVersion(query.getAny({u"max_version", u"maxversion", u"max-version"}))));
    putCompacted(tls, "fragment", query.flag({u"fragment"}));
    // A bare number is taken as seconds, so 500 becomes "500s". Text that is no duration throws.
    putCompacted(tls, "fragment_fallback_delay", jsonString(parseDuration(query.getAny({u"fragment_fallback_delay", u"fragment-fallback-delay"}))));
    putCompacted(tls, "record_fragment", query.flag({u"record_fragment", u"record-fragment"}));

    // Null from encodePublicKeyPin means the text is no SHA-256 pin. It then costs a warning, and
    // the rest of the TLS object is still built.
    if (const auto pin = query.getAny({u"pinsha256", u"pin_sha256", u"pin-sha256", u"certificate_public_key_sha256"})) {
        Json encoded = encodePublicKeyPin(*pin);
        if (encoded.is_null())
            addShareWarning(warnings, QStringLiteral("Ignoring invalid certificate pin ") + quoted(*pin), link);
        else
            putCompacted(tls, "certificate_public_key_sha256", std::move(encoded));
    }
    // sing-box needs uTLS for a Reality client, so the object is written for Reality even when the
    // link names no fingerprint, with chrome filled in.
    if (reality || !fingerprint.isEmpty()) {
        Json utls = objectWithCapacity(2);
        utls["enabled"] = true;
        utls["fingerprint"] = fingerprint.isEmpty() ? std::string("chrome") : toUtf8String(fingerprint);
        putCompacted(tls, "utls", std::move(utls));
    }
    if (reality) {
        Json realityObject = objectWithCapacity(3);
        realityObject["enabled"] = true;
        realityObject["public_key"] = toUtf8String(publicKey);
        // The short ID is optional; left empty, it gets no member.
        if (!shortId.isEmpty())
            realityObject["short_id"] = toUtf8String(shortId);
        putCompacted(tls, "reality", std::move(realityObject));
    }

    // The ech option serves both as a switch and as a carrier of data: 1 or true turns ECH on, 0
    // or false asks for it to be off, and other text is taken as the configuration itself.
    const std::optional<QString> echValue = query.getAny({u"ech", u"echconfig", u"ech_config"});
    // Reported whether or not ECH ends up enabled, and it has no say in that decision.
    if (query.getAny({u"ech_path", u"ech_config_path"}))
        warnDroppedPathOption(warnings, QStringLiteral("ech.config_path"), link);
    const std::optional<QString> echName = query.getAny({u"ech_sni", u"query_server_name"});
    const QString echWord = echValue.value_or(QString()).toLower();
    const bool echValueOff = !echValue || echWord == u"0" || echWord == u"false";
    // A query server name is enough to enable ECH, even next to ech=false.
    if (!echValueOff || echName) {
        Json ech = {{"enabled", true}};
        // Keeps the four switch words out of config. The original text is stored rather than
        // echWord, because the lowered copy would spoil base64.
        if (echValue && echWord != u"1" && echWord != u"true" && echWord != u"0" && echWord != u"false")
            ech["config"] = Json::array({toUtf8String(*echValue)});
        // Without a name this writes null, which is dropped when the object is compacted.
        ech["query_server_name"] = jsonString(echName);
        putCompacted(tls, "ech", std::move(ech));
    }
    return compact(std::move(tls));
}

// Maps the many spellings of a transport to one of the five names that buildTransport branches on:
// ws, http, grpc, httpupgrade or quic. No value means raw TCP, which needs no transport object.
// Other names throw.
std::optional<QString> normalizeTransportType(const std::optional<QString> &network,
                                              const std::optional<QString> &headerType, const QString &link,
                                              ShareWarnings &warnings)
{
    // A missing network counts as tcp, and a blank one reaches the same result through the isEmpty
    // test below.
    const QString net = network ? network->trimmed().toLower() : QStringLiteral("tcp");
    const QString header = headerType ? headerType->trimmed().toLower() : QString();
    // Kept untrimmed and in its own case for the error messages.
    const QString given = network.value_or(QStringLiteral("tcp"));
    if (isUnsupportedTransport(net))
        throw ShareParseException(QStringLiteral("Transport ") + quoted(given)
                                  + QStringLiteral(" is not supported by sing-box"));
    if (net.isEmpty() || net == u"tcp" || net == u"raw" || net == u"none") {
        // The header type matters for raw TCP only. It can't be honoured, so it is reported, and
        // the link goes on as plain TCP.
        if (header == u"http")
            addShareWarning(warnings,
                            QStringLiteral("TCP HTTP header obfuscation is not supported by sing-box; using raw TCP"),
                            link);
        return std::nullopt;
    }
    if (net == u"ws" || net == u"websocket")
        return QStringLiteral("ws");
    if (net == u"http" || net == u"h2" || net == u"h2c")
        return QStringLiteral("http");
    if (net == u"grpc" || net == u"gun")
        return QStringLiteral("grpc");
    if (net == u"httpupgrade" || net == u"http_upgrade" || net == u"http-upgrade")
        return QStringLiteral("httpupgrade");
    if (net == u"quic")
        return QStringLiteral("quic");
    throw ShareParseException(QStringLiteral("Unknown transport ") + quoted(given));
}

// Builds the transport object and tells whether it is QUIC. An override that is set replaces the
// matching query option even when it is empty; the query is consulted only for overrides left
// unset.
TransportBuild buildTransport(const QString &link, const Query &query, ShareWarnings &warnings,
                              const TransportOverrides &overrides)
{
    const std::optional<QString> network =
        overrides.network ? overrides.network : query.getAny({u"type", u"net", u"network", u"transport"});
    const std::optional<QString> headerType =
        overrides.headerType ? overrides.headerType : query.getAny({u"headerType", u"header_type", u"headertype"});
    const std::optional<QString> type = normalizeTransportType(network, headerType, link, warnings);
    // Raw TCP: the default result holds a null transport, with isQuic false.
    if (!type)
        return {};
    const std::optional<QString> path = overrides.path ? overrides.path : query.getAny({u"path", u"http-path"});
    const std::optional<QString> host = overrides.host ? overrides.host : query.getAny({u"host", u"authority"});

    if (*type == u"ws")
        return {webSocket(query, path, host), false};
    if (*type == u"http") {
        Json http = objectWithCapacity(8);
        putCompacted(http, "type", "http");
        // This transport takes a list of hosts, unlike httpupgrade below, which gets the host text
        // as a single string.
        putCompacted(http, "host", hostList(host));
        // There is no early data member here, so only the path is taken; the length cut from it
        // goes unused.
        putCompacted(http, "path", jsonString(stripEarlyData(path).path));
        putCompacted(http, "method", jsonString(query.getAny({u"method"})));
        putCompacted(http, "headers", parseExtraHeaders(query));
        putCompacted(http, "idle_timeout", jsonString(parseDuration(query.getAny({u"idle_timeout", u"idle-timeout"}))));
        putCompacted(http, "ping_timeout", jsonString(parseDuration(query.getAny({u"ping_timeout", u"ping-timeout"}))));
        return {compact(std::move(http)), false};
    }
    // gRPC is addressed by its service name, so path and host play no part in this branch.
    if (*type == u"grpc") {
        Json grpc = objectWithCapacity(8);
        putCompacted(grpc, "type", "grpc");
        putCompacted(grpc, "service_name", jsonString(query.getAny({u"servicename", u"service_name", u"service-name"})));
        putCompacted(grpc, "idle_timeout", jsonString(parseDuration(query.getAny({u"idle_timeout", u"idle-timeout"}))));
        putCompacted(grpc, "ping_timeout", jsonString(parseDuration(query.getAny({u"ping_timeout", u"ping-timeout"}))));
        putCompacted(grpc, "permit_without_stream", query.flag({u"permit_without_stream", u"permit-without-stream"}));
        return {compact(std::move(grpc)), false};
    }
    if (*type == u"httpupgrade") {
        Json upgrade = objectWithCapacity(8);
        putCompacted(upgrade, "type", "httpupgrade");
        putCompacted(upgrade, "host", jsonString(host));
        putCompacted(upgrade, "path", jsonString(stripEarlyData(path).path));
        putCompacted(upgrade, "headers", parseExtraHeaders(query));
        return {compact(std::move(upgrade)), false};
    }
    // Only quic is left at this point. A name newly returned by normalizeTransportType needs a
    // branch above, or it would come out as QUIC.
    return {Json{{"type", "quic"}}, true};
}

// Builds the multiplex object, or returns null unless mux or multiplex is switched on. The other
// mux options don't enable it by themselves.
Json buildMultiplex(const Query &query)
{
    if (!query.flag({u"mux", u"multiplex"}))
        return nullptr;
    const std::optional<QString> given = query.getAny({u"mux-protocol", u"mux_protocol", u"mux_proto"});
    std::optional<QString> protocol;
    // Without a protocol the member is left out; a given one is matched in any case and written in
    // lower case, so H2MUX becomes "h2mux".
    if (given) {
        protocol = given->toLower();
        if (*protocol != u"h2mux" && *protocol != u"smux" && *protocol != u"yamux")
            throw ShareParseException(QStringLiteral("Unknown multiplex protocol ") + quoted(*given)
                                      + QStringLiteral(" (supported: h2mux, smux, yamux)"));
    }
    // Stays null unless the brutal switch is on, and putCompacted then skips it. Rates given
    // without the switch are therefore ignored.
    Json brutal;
    if (query.flag({u"mux-brutal", u"mux_brutal"})) {
        Json object = objectWithCapacity(8);
        putCompacted(object, "enabled", true);
        putCompacted(object, "up_mbps", jsonInteger(query.integer({u"mux-brutal-up", u"mux_brutal_up"})));
        putCompacted(object, "down_mbps", jsonInteger(query.integer({u"mux-brutal-down", u"mux_brutal_down"})));
        brutal = compact(std::move(object));
    }
    Json mux = objectWithCapacity(8);
    putCompacted(mux, "enabled", true);
    putCompacted(mux, "protocol", jsonString(protocol));
    putCompacted(mux, "max_connections", jsonInteger(query.integer({u"mux-max-connections", u"mux_max_connections"})));
    putCompacted(mux, "min_streams", jsonInteger(query.integer({u"mux-min-streams", u"mux_min_streams"})));
    putCompacted(mux, "max_streams", jsonInteger(query.integer({u"mux-max-streams", u"mux_max_streams"})));
    putCompacted(mux, "padding", query.flag({u"mux-padding", u"mux_padding"}));
    putCompacted(mux, "brutal", std::move(brutal));
    return compact(std::move(mux));
}

// Returns null when off, true when switched on without a version, and an object when the version
// is 1 or 2. Other versions throw. A version alone doesn't switch it on.
Json buildUdpOverTcp(const Query &query)
{
    if (!query.flag({u"uot", u"udp-over-tcp", u"udp_over_tcp"}))
        return nullptr;
    const std::optional<qint64> version =
        query.integer({u"uot-version", u"uot_version", u"udp_over_tcp_version", u"udp-over-tcp-version"});
    if (!version)
        return true;
    if (*version == 1 || *version == 2)
        return {{"enabled", true}, {"version", *version}};
    throw ShareParseException(QStringLiteral("Unknown UDP-over-TCP version ") + QString::number(*version)
                              + QStringLiteral(" (supported: 1, 2)"));
}

// Adds the connection options to an existing outbound. Only options that are on or given are
// written, so a false flag leaves a member the outbound already has as it was.
void applyDialerOptions(Json &outbound, const Query &query)
{
    if (query.flag({u"tfo", u"tcp-fast-open", u"tcp_fast_open"}))
        outbound["tcp_fast_open"] = true;
    if (query.flag({u"mptcp", u"tcp-multi-path", u"tcp_multi_path"}))
        outbound["tcp_multi_path"] = true;
    if (query.flag({u"udp-fragment", u"udp_fragment"}))
        outbound["udp_fragment"] = true;
    if (const auto timeout = parseDuration(query.getAny({u"connect_timeout", u"connect-timeout"})))
        outbound["connect_timeout"] = toUtf8String(*timeout);
}

// Adds the QUIC options in the same manner: what the link doesn't give leaves the outbound
// untouched, and a malformed duration throws, by which time earlier members may already be
// written.
void applyQuicOptions(Json &outbound, const Query &query)
{
    if (const auto idle = parseDuration(query.getAny({u"idle_timeout", u"idle-timeout", u"idle"})))
        outbound["idle_timeout"] = toUtf8String(*idle);
    if (const auto keepAlive =
            parseDuration(query.getAny({u"keep_alive_period", u"keep-alive-period", u"keepalive", u"keep-alive"})))
        outbound["keep_alive_period"] = toUtf8String(*keepAlive);
    // The names are easy to swap: those ending in "conn" set the window of a stream, while the
    // plain recv_window spellings further down set the window of the whole connection.
    if (const auto window = query.integer({u"stream_receive_window", u"recvwindowconn", u"recv_window_conn",
                                           u"recvWindowConn"}))
        outbound["stream_receive_window"] = *window;
    if (const auto window =
            query.integer({u"connection_receive_window", u"recvwindow", u"recv_window", u"recvWindow"}))
        outbound["connection_receive_window"] = *window;
    if (query.flag({u"disable_path_mtu_discovery", u"disable_mtu_discovery", u"disable-mtu-discovery"}))
        outbound["disable_path_mtu_discovery"] = true;
    if (const auto streams = query.integer({u"max_concurrent_streams"}))
        outbound["max_concurrent_streams"] = *streams;
    if (const auto size = query.integer({u"initial_packet_size"}))
        outbound["initial_packet_size"] = *size;
}

// Reads extra HTTP headers given as a JSON object. Text that is absent, malformed, nested too
// deeply or not an object yields null without a warning, so callers can't tell these cases apart.
Json parseExtraHeaders(const Query &query)
{
    const std::optional<QString> given = query.getAny({u"headers", u"header"});
    if (!given)
        return nullptr;
    const QString text = given->trimmed();
    // Turns away plain text and other JSON kinds before the parser is run.
    if (!text.startsWith(QLatin1Char('{')))
        return nullptr;
    const std::string utf8 = toUtf8String(text);
    // With exceptions switched off, bad JSON gives a discarded value, which fails the is_object
    // test below instead of throwing.
    const Json decoded = Json::parse(utf8, nullptr, false);
    if (!decoded.is_object() || nestsTooDeeply(decoded))
        return nullptr;
    Json headers = Json::object();
    // Header values have to be strings, so others are turned into text, and entries without a name
    // are skipped: {"N":1,"":"x"} becomes {"N":"1"}.
    for (const auto &[key, value] : decoded.items()) {
        if (!key.empty())
            headers[key] = toUtf8String(jsonText(value));
    }
    return headers;
}

// Accepts a SHA-256 pin in hex or base64, with or without a sha256/ prefix, colons and spaces, and
// returns it as standard base64 in a one-element array. Null means that the text is no such pin;
// the caller decides what to do about it.
Json encodePublicKeyPin(const QString &text)
{
    QString pin = text.trimmed();
    // The prefix goes first, while its slash still marks where it ends; a slash further on may
    // belong to the base64 text.
    if (pin.startsWith(u"sha256/", Qt::CaseInsensitive))
        pin.remove(0, 7);
    pin.remove(QLatin1Char(':'));
    pin.removeIf([](QChar c) { return c.isSpace(); });
    static const QRegularExpression hex(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-fA-F]{64}")));
    QByteArray bytes;
    // Hex has to be tried before base64, because 64 hex digits are valid base64 too. Read that way
    // they would give 48 bytes and be refused.
    if (hex.match(pin).hasMatch()) {
        bytes = QByteArray::fromHex(pin.toLatin1());
    } else {
        // Latin-1 can't hold every character, so text outside ASCII is refused before toLatin1
        // could alter it.
        bool ascii = true;
        for (QChar c : pin)
            ascii = ascii && c.unicode() < 0x80;
        if (!ascii)
            return nullptr;
        // By default Qt skips characters that aren't base64. The abort option makes the decoding
        // fail on them, so stray text isn't taken for a pin.
        auto decoded = QByteArray::fromBase64Encoding(pin.toLatin1(), QByteArray::Base64Encoding
                                                                          | QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return nullptr;
        bytes = *decoded;
    }
    // Decoding alone proves little, since many texts are valid base64. Only 32 bytes, the length
    // of a SHA-256 digest, pass; 44 characters ending in "==" give 31 and are refused.
    if (bytes.size() != 32)
        return nullptr;
    return Json::array({bytes.toBase64().toStdString()});
}

} // namespace tessel::singbox
