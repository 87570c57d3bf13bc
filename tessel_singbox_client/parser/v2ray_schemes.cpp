// VLESS, Trojan and VMess links: the V2Ray family, which shares credentials, TLS and transports.

#include "tessel_singbox_client/parser/scheme_support.h"
#include "tessel_singbox_client/parser/tls_and_transport.h"

#include <string_view>
#include <vector>

namespace tessel::singbox::detail {

namespace {

// Picks the two things that differ in v2rayFamily: where the credential is looked for first, and
// which fields the outbound gets.
enum class Family { vless, trojan, vmess };

// The word is the outbound's type, the second argument to the tag allocation and the start of the
// missing-credential error, so changing one here changes all three.
const char *typeName(Family family)
{
    switch (family) {
    case Family::vless:
        return "vless";
    case Family::trojan:
        return "trojan";
    case Family::vmess:
        return "vmess";
    }
    return "vless";
}

// Trims and lowercases before comparing, so " ChaCha20-IETF-Poly1305 " becomes
// "chacha20-poly1305". An empty text is not in the list and throws, so callers put in "auto"
// themselves when no security is given.
QString vmessSecurity(const QString &given)
{
    QString security = given.trimmed().toLower();
    if (security == u"chacha20-ietf-poly1305")
        security = QStringLiteral("chacha20-poly1305");
    static const QStringList allowed{QStringLiteral("auto"),        QStringLiteral("none"),
                                     QStringLiteral("zero"),        QStringLiteral("aes-128-cfb"),
                                     QStringLiteral("aes-128-gcm"), QStringLiteral("chacha20-poly1305")};
    if (!allowed.contains(security))
        throw ShareParseException(QStringLiteral("Unknown VMess security ") + quoted(given) + QStringLiteral(" (supported: ")
                                  + allowed.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return security;
}

// Absent, blank and "none" all give nothing, so the outbound gets no packet_encoding. VLESS
// differs: there "none" has to be written out.
std::optional<QString> vmessPacketEncoding(const std::optional<QString> &given)
{
    if (!given)
        return std::nullopt;
    const QString encoding = given->trimmed().toLower();
    if (encoding.isEmpty() || encoding == u"none")
        return std::nullopt;
    if (encoding == u"packetaddr" || encoding == u"xudp")
        return encoding;
    throw ShareParseException(QStringLiteral("Unknown VMess packet_encoding ") + quoted(*given)
                              + QStringLiteral(" (supported: packetaddr, xudp)"));
}

// Builds the outbound for links in URI form; the JSON form of VMess goes through vmessJson
// instead. The transport is built before TLS because its isQuic result is the force argument of
// buildTls.
Json v2rayFamily(const QString &link, Family family, bool tlsOnByDefault, SchemeContext &context)
{
    const ShareUri uri = parseShareUri(link);
    const Query &query = uri.query;
    std::optional<QString> credential;
    // VLESS prefers the user info and the others prefer the query: with user info "a" and a query
    // password "b", VLESS takes "a" and Trojan takes "b". The assignment in the else-if tests
    // presence, not emptiness, so an empty query value would not fall back to the user info but be
    // refused below.
    if (family == Family::vless)
        credential = nonEmpty(uri.userInfo) ? uri.userInfo : query.getAny({u"uuid", u"id", u"password"});
    else if (!(credential = query.getAny({u"uuid", u"id", u"password"})))
        credential = nonEmpty(uri.userInfo);
    if (!credential || credential->isEmpty())
        throw ShareParseException(QString::fromLatin1(typeName(family)) + QStringLiteral(" UUID/password is required"));

    // Not const: its transport object is moved into the outbound.
    TransportBuild transport = buildTransport(uri.link, query, context.warnings);
    const std::optional<QString> hint = serverNameHint(query.getAny({u"sni", u"host"}), uri);
    Json tls = buildTls(tlsOnByDefault, uri.link, query, hint, context.warnings, transport.isQuic);

    const QString tag = context.tags.allocate(uri.name, QString::fromLatin1(typeName(family)));
    Json outbound = startOutbound(typeName(family), tag, uri);
    std::optional<QString> packetEncoding;
    switch (family) {
    case Family::vless: {
        putCompacted(outbound, "uuid", toUtf8String(*credential));
        const std::optional<QString> flow = query.getAny({u"flow"});
        if (flow && *flow != u"none")
            putCompacted(outbound, "flow", toUtf8String(*flow));
        // Three outcomes: no parameter leaves the optional unset and the key out, "none" sets it
        // to an empty text that is still written, and a known name is passed on in lowercase.
        if (const auto given = query.getAny({u"packetencoding", u"packet_encoding", u"packet-encoding"})) {
            const QString encoding = given->toLower();
            if (encoding == u"none")
                packetEncoding = QString();
            else if (encoding == u"packetaddr" || encoding == u"xudp")
                packetEncoding = encoding;
            else
                throw ShareParseException(QStringLiteral("Unknown VLESS packet_encoding ") + quoted(*given)
                                          + QStringLiteral(" (supported: packetaddr, xudp, none)"));
        }
        break;
    }
    case Family::trojan:
        putCompacted(outbound, "password", toUtf8String(*credential));
        break;
    case Family::vmess:
        putCompacted(outbound, "uuid", toUtf8String(*credential));
        // Only an absent parameter becomes "auto"; one that is given must pass vmessSecurity,
        // which throws on an unknown name and so refuses the link.
        putCompacted(outbound, "security", vmessSecurity(query.getAny({u"encryption", u"scy"}).value_or(QStringLiteral("auto"))).toStdString());
        putCompacted(outbound, "alter_id", jsonInteger(query.integer({u"alterid", u"alter_id", u"aid"})));
        packetEncoding = vmessPacketEncoding(query.getAny({u"packetencoding", u"packet_encoding", u"packet-encoding"}));
        break;
    }
    putCompacted(outbound, "tls", std::move(tls));
    putCompacted(outbound, "transport", std::move(transport.transport));
    putCompacted(outbound, "multiplex", buildMultiplex(query));
    outbound = compact(std::move(outbound));
    // Added after compaction: a "none" VLESS encoding is written as an empty text.
    if (packetEncoding)
        outbound["packet_encoding"] = toUtf8String(*packetEncoding);
    applyDialerOptions(outbound, query);
    return outbound;
}

// The payload's member named `key`; nothing when it is absent or null.
const Json *payloadField(const Json &payload, std::string_view key)
{
    // get_ref throws when the payload is not an object, so parseVmess checks that first. The
    // returned pointer refers into the payload and is valid only while the payload lives
    // unchanged.
    const auto &members = payload.get_ref<const Json::object_t &>();
    const auto found = findMember(members, key);
    return found == members.end() || found->second.is_null() ? nullptr : &found->second;
}

// The first JSON key whose value is not null and not blank as text; else the empty text.
QString lookup(const Json &payload, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys) {
        const Json *found = payloadField(payload, key);
        if (!found)
            continue;
        // A blank value does not end the search: {"add": " ", "host": "h"} gives "h" for the
        // server.
        QString text = jsonText(*found).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// The VMess JSON fields as a link query, so the shared option builders read them.
Query vmessQuery(const Json &payload)
{
    // Left is the query name the option builders read, right the JSON names in order of
    // preference. The "tls" field becomes "security", so {"tls": "tls"} reads like security=tls in
    // a link.
    static const std::vector<std::pair<const char *, std::vector<std::string_view>>> table{
        {"sni", {"sni"}},
        {"fp", {"fp", "fingerprint"}},
        {"alpn", {"alpn"}},
        {"pbk", {"pbk"}},
        {"sid", {"sid"}},
        {"ech", {"ech"}},
        {"security", {"tls", "security"}},
        {"insecure", {"allowInsecure", "insecure", "skip-cert-verify"}},
        {"path", {"path"}},
        {"host", {"host"}},
        {"serviceName", {"serviceName", "servicename"}},
        {"mux", {"mux"}},
        {"ed", {"ed"}},
        {"eh", {"eh"}},
        {"packetEncoding", {"packetEncoding"}},
        {"pinSHA256", {"pinSHA256", "pinsha256"}},
        {"fragment", {"fragment"}},
        {"disable_sni", {"disable_sni"}},
        {"global_padding", {"globalPadding", "global_padding"}},
        {"authenticated_length", {"authenticatedLength", "authenticated_length"}},
        {"min_version", {"min_version", "minVersion"}},
        {"max_version", {"max_version", "maxVersion"}},
    };
    // Each key takes the first JSON field that is not null; empty texts are left out.
    std::vector<std::pair<QString, QString>> items;
    for (const auto &[queryKey, jsonKeys] : table) {
        for (const std::string_view jsonKey : jsonKeys) {
            const Json *found = payloadField(payload, jsonKey);
            if (!found)
                continue;
            QString text = jsonText(*found);
            if (!text.isEmpty())
                items.emplace_back(QString::fromLatin1(queryKey), std::move(text));
            // Stops at the first field that is not null even if its text was empty, unlike lookup:
            // {"fp": "", "fingerprint": "x"} adds no "fp" item at all.
            break;
        }
    }
    return Query::fromItems(std::move(items));
}

// Builds the outbound from a decoded payload, which must be an object. Server, port, credential
// and names are read with lookup; TLS, transport and multiplex go through the same builders as URI
// links, fed by vmessQuery.
Json vmessJson(const QString &link, const Json &payload, const QString &linkName, SchemeContext &context)
{
    const QString server = lookup(payload, {"add", "host", "server", "addr"});
    // A port that is missing or cannot be read as an integer becomes 0 and is refused below
    // together with a missing server or id. A port of 70000 passes that check and gets the
    // separate range error.
    const qint64 port = parseInteger(lookup(payload, {"port"})).value_or(0);
    const QString uuid = lookup(payload, {"id", "uuid"});
    if (server.isEmpty() || port < 1 || uuid.isEmpty())
        throw ShareParseException(QStringLiteral("VMess JSON is missing add/port/id"));
    if (port > 65535)
        throw ShareParseException(QStringLiteral("Invalid port in ") + maskShareLink(link));
    // A name after the link's '#' wins over the names inside the payload.
    const QString name = linkName.isEmpty() ? lookup(payload, {"ps", "remark", "name", "tag"}) : linkName;
    const QString security = lookup(payload, {"scy", "security", "encrypt", "encryption"});
    const qint64 alterId = parseInteger(lookup(payload, {"aid", "alterId", "alter_id"})).value_or(0);

    TransportOverrides overrides;
    // The meaning of "type" depends on the other fields. With {"net": "tcp", "type": "http"} it is
    // the header type of a tcp network; with {"type": "ws"} alone it names the network, and the
    // header type is "ws" too.
    if (const QString network = lookup(payload, {"net", "network"}); !network.isEmpty()) {
        overrides.network = network;
        overrides.headerType = lookup(payload, {"type", "headerType"});
    } else {
        overrides.network = lookup(payload, {"net", "type", "network"});
        overrides.headerType = lookup(payload, {"type", "headerType", "header_type"});
    }
    // lookup returns an empty text rather than nothing, so path and host count as given even when
    // the payload lacks them, and buildTransport does not look them up in the query.
    overrides.path = lookup(payload, {"path"});
    overrides.host = lookup(payload, {"host"});

    const Query query = vmessQuery(payload);
    // Not const: its transport object is moved into the outbound.
    TransportBuild transport = buildTransport(link, query, context.warnings, overrides);
    // lookup passes over a blank "tls" and goes on to "security", which vmessQuery does not. With
    // {"tls": "", "security": "tls", "scy": "auto"} the query has no security item, yet TLS is on
    // by default here.
    const QString tlsWord = lookup(payload, {"tls", "security"}).toLower();
    const bool tlsOnByDefault = tlsWord == u"tls" || tlsWord == u"xtls" || tlsWord == u"reality";
    // The order is sni, peer, then the transport's host. When all are blank, buildTls receives an
    // empty text, not an absent hint.
    QString hint = lookup(payload, {"sni", "peer"});
    if (hint.isEmpty())
        hint = lookup(payload, {"host"});
    Json tls = buildTls(tlsOnByDefault, link, query, hint, context.warnings, transport.isQuic);

    // startOutbound takes a ShareUri, so one is filled with just the server and port. The
    // narrowing to int loses nothing, as the port is between 1 and 65535 by now.
    ShareUri target;
    target.host = server;
    target.port = int(port);
    Json outbound = startOutbound("vmess", context.tags.allocate(name, QStringLiteral("vmess")), target);
    putCompacted(outbound, "uuid", toUtf8String(uuid));
    putCompacted(outbound, "security", (security.isEmpty() ? QStringLiteral("auto") : vmessSecurity(security)).toStdString());
    putCompacted(outbound, "alter_id", alterId);
    putCompacted(outbound, "tls", std::move(tls));
    putCompacted(outbound, "transport", std::move(transport.transport));
    // This can go in before compaction because "none" leaves no value here; v2rayFamily has to
    // wait since its VLESS form may write an empty text.
    putCompacted(outbound, "packet_encoding", jsonString(vmessPacketEncoding(nonEmpty(lookup(payload, {"packetEncoding", "packet_encoding", "packet-encoding"})))));
    // Both flags are read from the query, where vmessQuery has already put the camel-case JSON
    // names under the underscore ones.
    putCompacted(outbound, "global_padding", query.flag({u"global_padding", u"globalpadding"}));
    putCompacted(outbound, "authenticated_length", query.flag({u"authenticated_length", u"authenticatedlength"}));
    putCompacted(outbound, "multiplex", buildMultiplex(query));
    outbound = compact(std::move(outbound));
    applyDialerOptions(outbound, query);
    return outbound;
}

} // namespace

// TLS is off unless the link's own options ask for it.
Json parseVless(const QString &link, SchemeContext &context)
{
    return v2rayFamily(link, Family::vless, false, context);
}

// TLS is on by default, so a link that says nothing about it still gets a TLS object.
Json parseTrojan(const QString &link, SchemeContext &context)
{
    return v2rayFamily(link, Family::trojan, true, context);
}

// Accepts two forms: a base64 body holding a JSON object, and an ordinary URI. Once the decoded
// text starts with '{' there is no way back to the URI form: any fault in it refuses the link.
Json parseVmess(const QString &link, SchemeContext &context)
{
    const QString trimmed = link.trimmed();
    // The link must contain a scheme separator; adding 3 skips "://". The views point into the
    // trimmed copy, which has to outlive them.
    const QStringView rest = QStringView(trimmed).sliced(schemeSeparator(trimmed) + 3);
    // The name is cut off at the first '#' before decoding, so that it is not taken for part of
    // the base64 body.
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    const QStringView body = hash < 0 ? rest : rest.first(hash);
    const QString name = hash < 0 ? QString() : decodeComponent(rest.sliced(hash + 1));
    if (const auto decoded = decodeBase64(body)) {
        qsizetype start = 0;
        while (start < decoded->size() && decoded->at(start).isSpace())
            ++start;
        // Decoding alone does not prove the JSON form, so the first character that is not white
        // space must be '{'; otherwise the link is read as a URI.
        if (start < decoded->size() && decoded->at(start) == QLatin1Char('{')) {
            // With exceptions turned off, a syntax error comes back as a discarded value instead
            // of a parser exception.
            const Json payload = Json::parse(toUtf8String(*decoded), nullptr, false);
            // A broken payload refuses this link only, not the whole import.
            if (payload.is_discarded())
                throw ShareParseException(QStringLiteral("VMess JSON payload is not valid JSON"));
            if (!payload.is_object())
                throw ShareParseException(QStringLiteral("VMess JSON payload must be an object"));
            if (nestsTooDeeply(payload))
                throw ShareParseException(QStringLiteral("VMess JSON payload is nested too deeply"));
            return vmessJson(trimmed, payload, name, context);
        }
    }
    return v2rayFamily(link, Family::vmess, false, context);
}

} // namespace tessel::singbox::detail
