// Shadowsocks links in the SIP002 form (method and password as user info, plain or base64) and
// in the legacy form (everything before the name in base64).

#include "tessel_singbox_client/parser/scheme_support.h"
#include "tessel_singbox_client/parser/tls_and_transport.h"

namespace tessel::singbox::detail {

namespace {

bool looksLikeMethodPassword(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return colon >= 1 && colon != text.size() - 1 && !text.contains(QChar(0xFFFD)) && !text.contains(QChar(0));
}

QString normalizedPlugin(const QString &name)
{
    const QString lower = name.toLower();
    if (lower == u"obfs-local" || lower == u"simple-obfs" || lower == u"obfs")
        return QStringLiteral("obfs-local");
    if (lower == u"v2ray-plugin" || lower == u"v2ray")
        return QStringLiteral("v2ray-plugin");
    return name;
}

// Plugin options that name a file on this machine (certificates, keys, authorities): a link
// must not make the core read local files. "path" itself is the WebSocket path and stays.
bool isPathValuedPluginOption(const QString &name)
{
    static const QStringList exact{
        QStringLiteral("cert"),        QStringLiteral("key"),         QStringLiteral("ca"),
        QStringLiteral("cacert"),      QStringLiteral("ca-cert"),     QStringLiteral("ca_cert"),
        QStringLiteral("privatekey"),  QStringLiteral("private-key"), QStringLiteral("private_key"),
        QStringLiteral("certificate"),
    };
    return exact.contains(name) || name.endsWith(u"file") || name.endsWith(u"-path") || name.endsWith(u"_path")
           || name.endsWith(u"dir");
}

// The plugin options without the path-valued ones, each dropped with a warning.
QString safePluginOptions(const QStringList &options, const QString &link, ShareWarnings &warnings)
{
    QStringList kept;
    for (const QString &option : options) {
        const QString name = option.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        if (isPathValuedPluginOption(name)) {
            warnDroppedPathOption(warnings, QStringLiteral("plugin_opts.") + name, link);
            continue;
        }
        kept.append(option);
    }
    return kept.join(QLatin1Char(';'));
}

QString normalizedMethod(const QString &given)
{
    QString method = given.trimmed().toLower();
    if (method == u"chacha20-poly1305")
        method = QStringLiteral("chacha20-ietf-poly1305");
    else if (method == u"xchacha20-poly1305")
        method = QStringLiteral("xchacha20-ietf-poly1305");
    static const QStringList allowed{
        QStringLiteral("none"),          QStringLiteral("aes-128-gcm"),
        QStringLiteral("aes-192-gcm"),   QStringLiteral("aes-256-gcm"),
        QStringLiteral("chacha20-ietf-poly1305"), QStringLiteral("xchacha20-ietf-poly1305"),
        QStringLiteral("2022-blake3-aes-128-gcm"), QStringLiteral("2022-blake3-aes-256-gcm"),
        QStringLiteral("2022-blake3-chacha20-poly1305"), QStringLiteral("aes-128-ctr"),
        QStringLiteral("aes-192-ctr"),   QStringLiteral("aes-256-ctr"),
        QStringLiteral("aes-128-cfb"),   QStringLiteral("aes-192-cfb"),
        QStringLiteral("aes-256-cfb"),   QStringLiteral("rc4-md5"),
        QStringLiteral("chacha20-ietf"), QStringLiteral("xchacha20")};
    if (!allowed.contains(method))
        throw ShareParseException(QStringLiteral("Unknown Shadowsocks method ") + quoted(given.trimmed()));
    return method;
}

} // namespace

Json parseShadowsocks(const QString &link, SchemeContext &context)
{
    const QString trimmed = link.trimmed();
    ShareUri uri;
    MethodPassword credentials;
    // The user info is found as the codec finds it, so a "#" or "@" inside a plain password
    // does not make the link look legacy; an "@" in a legacy link's name does not make it SIP002.
    std::optional<ShareUri> withUserInfo;
    if (!isLegacyShadowsocksLink(trimmed))
        withUserInfo = parseShareUriWithUserInfo(trimmed);
    if (withUserInfo) {
        uri = std::move(*withUserInfo);
        QString info = uri.userInfo.value_or(QString());
        if (const auto decoded = decodeBase64(info); decoded && looksLikeMethodPassword(*decoded))
            info = *decoded;
        credentials = splitMethodPassword(info);
    } else {
        const qsizetype restStart = schemeSeparator(trimmed) + 3;
        const qsizetype fragmentStart = shareFragmentStart(trimmed);
        const QStringView body = QStringView(trimmed).sliced(
            restStart, (fragmentStart < 0 ? trimmed.size() : fragmentStart) - restStart);
        const qsizetype question = body.indexOf(QLatin1Char('?'));
        const auto decoded = decodeBase64(question < 0 ? body : body.first(question));
        if (!decoded)
            throw ShareParseException(QStringLiteral("Invalid Shadowsocks URI"));
        const qsizetype at = decoded->lastIndexOf(QLatin1Char('@'));
        if (at < 0)
            throw ShareParseException(QStringLiteral("Invalid Shadowsocks URI"));
        credentials = splitMethodPassword(decoded->first(at));
        QString rebuilt = QStringLiteral("ss://") + decoded->sliced(at + 1);
        if (question >= 0)
            rebuilt += body.sliced(question);
        // The name is set apart: an "@" in it must not read as the end of a user info.
        uri = parseShareUri(rebuilt);
        if (fragmentStart >= 0)
            uri.name = decodeComponent(QStringView(trimmed).sliced(fragmentStart + 1));
    }
    const QString password = credentials.password.trimmed();
    if (credentials.method.trimmed().isEmpty() || password.isEmpty())
        throw ShareParseException(QStringLiteral("Shadowsocks method and password are required"));

    const Query &query = uri.query;
    std::optional<QString> plugin;
    std::optional<QString> pluginOptions;
    if (const auto given = query.getAny({u"plugin"})) {
        QStringList parts = given->split(QLatin1Char(';'));
        plugin = normalizedPlugin(parts.takeFirst().trimmed());
        if (*plugin != u"obfs-local" && *plugin != u"v2ray-plugin")
            throw ShareParseException(QStringLiteral("Shadowsocks plugin ") + quoted(*plugin)
                                      + QStringLiteral(" is not built into sing-box (supported: obfs-local, v2ray-plugin)"));
        pluginOptions = safePluginOptions(parts, trimmed, context.warnings);
    }
    const QString method = normalizedMethod(credentials.method);

    Json outbound = startOutbound("shadowsocks", context.tags.allocate(uri.name, QStringLiteral("ss")), uri);
    putCompacted(outbound, "method", toUtf8String(method));
    putCompacted(outbound, "password", toUtf8String(password));
    putCompacted(outbound, "plugin", jsonString(plugin));
    putCompacted(outbound, "plugin_opts", jsonString(pluginOptions));
    putCompacted(outbound, "udp_over_tcp", buildUdpOverTcp(query));
    putCompacted(outbound, "multiplex", buildMultiplex(query));
    outbound = compact(std::move(outbound));
    applyDialerOptions(outbound, query);
    return outbound;
}

} // namespace tessel::singbox::detail
