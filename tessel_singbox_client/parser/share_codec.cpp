// Splitting share links into their parts, and masking their secrets for messages.
#include "tessel_singbox_client/parser/share_codec.h"

#include <QStringList>

#include <array>

namespace tessel::singbox {

namespace {

constexpr QStringView kSchemeSeparator = u"://";

} // namespace

qsizetype schemeSeparator(QStringView text)
{
    for (qsizetype i = 0; i + 2 < text.size(); ++i) {
        if (text[i] == QLatin1Char(':') && text[i + 1] == QLatin1Char('/') && text[i + 2] == QLatin1Char('/'))
            return i;
    }
    return -1;
}

namespace {

// ASCII characters a host name may hold: no blank, control or delimiter.
constexpr auto kAsciiHostChars = [] {
    std::array<bool, 0x80> table{};
    for (char16_t u = 0x21; u < 0x7F; ++u)
        table[u] = true;
    for (const char16_t u : {u'@', u'/', u'?', u'#', u'[', u']', u':', u'\\'})
        table[u] = false;
    return table;
}();

// Read for every character of every link's authority, so ASCII takes one table lookup.
inline bool isHostChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return kAsciiHostChars[u];
    return !c.isSpace();
}

// The end of a well-formed "host[:port]" that starts at `start` and is followed by the end,
// "/", "?" or "#"; -1 when the text there is not one.
qsizetype authorityEnd(QStringView rest, qsizetype start)
{
    const qsizetype n = rest.size();
    qsizetype i = start;
    if (i >= n)
        return -1;
    if (rest[i] == QLatin1Char('[')) {
        // Gives up at the first "@" rather than searching on for the "]": every "@" of a line
        // is tried as the end of the user info, and a line of many "@[" must stay linear.
        qsizetype close = i + 1;
        while (close < n && rest[close] != QLatin1Char(']')) {
            if (rest[close] == QLatin1Char('@') || rest[close].isSpace())
                return -1;
            ++close;
        }
        if (close == n || close == i + 1)
            return -1;
        i = close + 1;
    } else {
        qsizetype j = i;
        while (j < n && isHostChar(rest[j]))
            ++j;
        if (j == i)
            return -1;
        i = j;
    }
    if (i < n && rest[i] == QLatin1Char(':')) {
        qsizetype j = i + 1;
        while (j < n && isAsciiDigit(rest[j]))
            ++j;
        if (j == i + 1)
            return -1;
        i = j;
    }
    if (i == n || rest[i] == QLatin1Char('/') || rest[i] == QLatin1Char('?') || rest[i] == QLatin1Char('#'))
        return i;
    return -1;
}

constexpr qsizetype kNoUserInfo = -1;
constexpr qsizetype kNoReading = -2;

// The "@" that ends the user info: the first one followed by a well-formed "host[:port]" and then
// the end, "/", "?" or "#". What comes before it is the user info whatever it holds; an "@" after
// it belongs to the path, query or name. kNoUserInfo when the link has no "@", kNoReading when
// none is followed by a host.
qsizetype userInfoEnd(QStringView rest)
{
    qsizetype at = rest.indexOf(QLatin1Char('@'));
    if (at < 0)
        return kNoUserInfo;
    // Each try stops at the next "@" at the latest, so a line of many "@" is read in linear time.
    for (; at >= 0; at = rest.indexOf(QLatin1Char('@'), at + 1)) {
        if (authorityEnd(rest, at + 1) >= 0)
            return at;
    }
    return kNoReading;
}

// Positions of a link's parts, relative to the text after "://".
struct Layout {
    std::optional<QStringView> userInfo;
    QStringView authority;
    QStringView path;
    std::optional<QStringView> query;
    std::optional<QStringView> fragment;
    qsizetype fragmentStart = -1; // in the text after "://"
};

Layout layoutOf(QStringView rest)
{
    Layout layout;
    qsizetype offset = 0;
    QStringView remaining = rest;
    const qsizetype at = userInfoEnd(rest);
    if (at >= 0) {
        layout.userInfo = rest.first(at);
        offset = at + 1;
        remaining = rest.sliced(offset);
    }
    if (const qsizetype hash = remaining.indexOf(QLatin1Char('#')); hash >= 0) {
        layout.fragment = remaining.sliced(hash + 1);
        layout.fragmentStart = offset + hash;
        remaining = remaining.first(hash);
    }
    if (const qsizetype question = remaining.indexOf(QLatin1Char('?')); question >= 0) {
        layout.query = remaining.sliced(question + 1);
        remaining = remaining.first(question);
    }
    if (const qsizetype slash = remaining.indexOf(QLatin1Char('/')); slash >= 0) {
        layout.path = remaining.sliced(slash);
        remaining = remaining.first(slash);
    }
    if (at == kNoReading) {
        // Nothing reads as "user info @ host": the user info is what precedes the last "@".
        if (const qsizetype last = remaining.lastIndexOf(QLatin1Char('@')); last >= 0) {
            layout.userInfo = remaining.first(last);
            remaining = remaining.sliced(last + 1);
        }
    }
    layout.authority = remaining;
    return layout;
}

bool isSecretQueryKey(const QString &key)
{
    // Hysteria carries its obfuscation password under "obfs" or "obfsParam".
    return key == u"id" || key == u"obfs" || key == u"obfsparam" || key.contains(u"pass") || key.contains(u"uuid")
           || key.contains(u"auth") || key.contains(u"psk") || key.contains(u"key") || key.contains(u"token")
           || key.contains(u"secret");
}

QString maskedQuery(QStringView query)
{
    QStringList items;
    qsizetype start = 0;
    while (start <= query.size()) {
        qsizetype end = query.indexOf(QLatin1Char('&'), start);
        if (end < 0)
            end = query.size();
        const QStringView item = query.sliced(start, end - start);
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        if (equals > 0 && isSecretQueryKey(decodeComponent(item.first(equals)).trimmed().toLower()))
            items.append(item.first(equals + 1).toString() + QStringLiteral("***"));
        else
            items.append(item.toString());
        start = end + 1;
    }
    return items.join(QLatin1Char('&'));
}

// A long run that reads as base64 may carry a whole encoded link with its credentials.
bool looksLikeEncodedBlob(QStringView text)
{
    return text.size() >= 8 && decodeBase64(text).has_value();
}

} // namespace

void ShareUri::setCredentials(const QString &user, const std::optional<QString> &password)
{
    _user = user;
    _password = password;
    userInfo = password ? user + QLatin1Char(':') + *password : user;
}

void ShareUri::setWrittenUserInfo(QStringView written)
{
    userInfo = decodeUserInfo(written);
    const qsizetype colon = written.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        _user = userInfo;
        _password.reset();
        return;
    }
    _user = decodeUserInfo(written.first(colon));
    _password = decodeUserInfo(written.sliced(colon + 1));
}

bool ShareUri::hostIsIp() const
{
    return looksLikeIpLiteral(host);
}

int defaultPortFor(QStringView scheme)
{
    static const QStringView tls443[] = {u"vless", u"vmess", u"trojan", u"trojan-go", u"hysteria", u"hy",
                                         u"hysteria2", u"hy2", u"tuic", u"anytls", u"https", u"naive+https",
                                         u"naive+quic"};
    for (QStringView name : tls443) {
        if (scheme == name)
            return 443;
    }
    if (scheme == u"http")
        return 80;
    if (scheme == u"socks" || scheme == u"socks4" || scheme == u"socks5")
        return 1080;
    if (scheme == u"ssh")
        return 22;
    if (scheme == u"ss" || scheme == u"shadowsocks" || scheme == u"ssr" || scheme == u"snell")
        return 8388;
    return 443;
}

namespace {
// `uri.link` holds the trimmed link, whose scheme ends at `separator` and whose text after "://"
// is laid out as `layout`.
ShareUri parseLaidOutShareUri(ShareUri uri, const QString &link, qsizetype separator, const Layout &layout)
{
    uri.scheme = uri.link.first(separator).toLower();
    if (layout.fragment)
        uri.name = decodeComponent(*layout.fragment);
    if (layout.userInfo)
        uri.setWrittenUserInfo(*layout.userInfo);
    uri.path = layout.path.toString();

    const QStringView authority = layout.authority;
    QStringView host;
    std::optional<qint64> port;
    if (authority.startsWith(QLatin1Char('['))) {
        const qsizetype close = authority.indexOf(QLatin1Char(']'));
        if (close < 0)
            throw ShareParseException(QStringLiteral("Invalid IPv6 host in ") + maskShareLink(link));
        host = authority.sliced(1, close - 1);
        const QStringView after = authority.sliced(close + 1);
        if (after.startsWith(QLatin1Char(':')))
            port = parseInteger(after.sliced(1));
    } else {
        const qsizetype colon = authority.lastIndexOf(QLatin1Char(':'));
        if (colon < 0 || schemeSeparator(authority) >= 0) {
            host = authority;
        } else {
            host = authority.first(colon);
            port = parseInteger(authority.sliced(colon + 1));
        }
    }
    uri.host = host.trimmed().toString();
    if (uri.host.isEmpty())
        throw ShareParseException(QStringLiteral("Missing host in ") + maskShareLink(link));
    const qint64 portValue = port ? *port : defaultPortFor(uri.scheme);
    if (portValue < 1 || portValue > 65535)
        throw ShareParseException(QStringLiteral("Invalid port in ") + maskShareLink(link));
    uri.port = int(portValue);
    if (layout.query)
        uri.query = Query::parse(*layout.query);
    return uri;
}

QStringView textAfterScheme(const QString &trimmedLink, qsizetype separator)
{
    return QStringView(trimmedLink).sliced(separator + kSchemeSeparator.size());
}
} // namespace

ShareUri parseShareUri(const QString &link)
{
    ShareUri uri;
    uri.link = link.trimmed();
    const qsizetype separator = schemeSeparator(uri.link);
    if (separator < 1)
        throw ShareParseException(QStringLiteral("Not a share URI: ") + maskShareLink(link));
    const Layout layout = layoutOf(textAfterScheme(uri.link, separator));
    return parseLaidOutShareUri(std::move(uri), link, separator, layout);
}

std::optional<ShareUri> parseShareUriWithUserInfo(const QString &link)
{
    ShareUri uri;
    uri.link = link.trimmed();
    const qsizetype separator = schemeSeparator(uri.link);
    if (separator < 1)
        return std::nullopt;
    const Layout layout = layoutOf(textAfterScheme(uri.link, separator));
    if (!layout.userInfo)
        return std::nullopt;
    return parseLaidOutShareUri(std::move(uri), link, separator, layout);
}

bool isLegacyShadowsocksLink(QStringView link)
{
    const qsizetype separator = schemeSeparator(link);
    if (separator < 1)
        return false;
    const QStringView scheme = link.first(separator).trimmed();
    if (scheme.compare(u"ss", Qt::CaseInsensitive) != 0 && scheme.compare(u"shadowsocks", Qt::CaseInsensitive) != 0)
        return false;
    QStringView body = link.sliced(separator + kSchemeSeparator.size());
    if (const qsizetype hash = body.indexOf(QLatin1Char('#')); hash >= 0)
        body = body.first(hash);
    if (const qsizetype question = body.indexOf(QLatin1Char('?')); question >= 0)
        body = body.first(question);
    if (body.contains(QLatin1Char('@')))
        return false;
    const auto decoded = decodeBase64(body);
    return decoded && decoded->contains(QLatin1Char('@'));
}

qsizetype shareFragmentStart(QStringView link)
{
    const qsizetype separator = schemeSeparator(link);
    if (separator < 1 || isLegacyShadowsocksLink(link))
        return link.indexOf(QLatin1Char('#'));
    const qsizetype restStart = separator + kSchemeSeparator.size();
    const Layout layout = layoutOf(link.sliced(restStart));
    return layout.fragmentStart < 0 ? -1 : restStart + layout.fragmentStart;
}

std::optional<QString> shareLinkHost(QStringView link)
{
    const qsizetype separator = schemeSeparator(link);
    if (separator < 1)
        return std::nullopt;
    const QStringView authority = layoutOf(link.sliced(separator + kSchemeSeparator.size())).authority;
    QStringView host;
    if (authority.startsWith(QLatin1Char('['))) {
        const qsizetype close = authority.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        host = authority.sliced(1, close - 1);
    } else {
        const qsizetype colon = authority.lastIndexOf(QLatin1Char(':'));
        host = colon < 0 || schemeSeparator(authority) >= 0 ? authority : authority.first(colon);
    }
    host = host.trimmed();
    if (host.isEmpty())
        return std::nullopt;
    return host.toString();
}

QString maskShareLink(const QString &text)
{
    const qsizetype separator = schemeSeparator(text);
    if (separator < 0) {
        if (const qsizetype at = text.lastIndexOf(QLatin1Char('@')); at >= 0)
            return QStringLiteral("***") + text.sliced(at);
        return looksLikeEncodedBlob(QStringView(text).trimmed()) ? QStringLiteral("***") : text;
    }
    const qsizetype restStart = separator + kSchemeSeparator.size();
    const QStringView rest = QStringView(text).sliced(restStart);
    QString masked = text.first(restStart);

    // A body that is one base64 run (VMess JSON, legacy Shadowsocks) holds the credentials.
    qsizetype bodyEnd = rest.size();
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest[i] == QLatin1Char('?') || rest[i] == QLatin1Char('#')) {
            bodyEnd = i;
            break;
        }
    }
    const QStringView body = rest.first(bodyEnd);
    if (!body.contains(QLatin1Char('@')) && looksLikeEncodedBlob(body)) {
        masked += QStringLiteral("***");
        QStringView tail = rest.sliced(bodyEnd);
        if (tail.startsWith(QLatin1Char('?'))) {
            const qsizetype hash = tail.indexOf(QLatin1Char('#'));
            const QStringView query = hash < 0 ? tail.sliced(1) : tail.sliced(1, hash - 1);
            masked += QLatin1Char('?') + maskedQuery(query);
            tail = hash < 0 ? QStringView() : tail.sliced(hash);
        }
        return masked + tail.toString();
    }

    const Layout layout = layoutOf(rest);
    if (layout.userInfo)
        masked += QStringLiteral("***@");
    masked += layout.authority.toString() + layout.path.toString();
    if (layout.query)
        masked += QLatin1Char('?') + maskedQuery(*layout.query);
    if (layout.fragment)
        masked += QLatin1Char('#') + layout.fragment->toString();
    return masked;
}

} // namespace tessel::singbox
