#include "tessel_singbox_client/parser/share_codec.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <QStringDecoder>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Bytes read strictly as UTF-8 (a byte-order mark is kept as a character).
std::optional<QString> strictUtf8(const QByteArray &bytes)
{
    // Most decoded texts are ASCII, which Qt widens without a decoder.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

void appendUtf8(QByteArray &bytes, char32_t codePoint)
{
    if (codePoint < 0x80) {
        bytes.append(char(codePoint));
    } else if (codePoint < 0x800) {
        bytes.append(char(0xC0 | (codePoint >> 6)));
        bytes.append(char(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        bytes.append(char(0xE0 | (codePoint >> 12)));
        bytes.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
        bytes.append(char(0x80 | (codePoint & 0x3F)));
    } else {
        bytes.append(char(0xF0 | (codePoint >> 18)));
        bytes.append(char(0x80 | ((codePoint >> 12) & 0x3F)));
        bytes.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
        bytes.append(char(0x80 | (codePoint & 0x3F)));
    }
}

std::optional<QString> percentDecode(QStringView text, bool plusIsBlank)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('%')) {
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            bytes.append(char(high * 16 + low));
            i += 2;
        } else if (plusIsBlank && c == QLatin1Char('+')) {
            bytes.append(' ');
        } else if (c.unicode() < 0x80) {
            bytes.append(char(c.unicode()));
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            appendUtf8(bytes, QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else if (c.isSurrogate()) {
            return std::nullopt;
        } else {
            appendUtf8(bytes, c.unicode());
        }
    }
    return strictUtf8(bytes);
}

QString decodeWith(QStringView text, bool plusIsBlank)
{
    bool plain = true;
    for (QChar c : text) {
        if (c == QLatin1Char('%') || (plusIsBlank && c == QLatin1Char('+'))) {
            plain = false;
            break;
        }
    }
    if (plain)
        return text.toString();
    auto decoded = percentDecode(text, plusIsBlank);
    return decoded ? std::move(*decoded) : text.toString();
}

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
        while (j < n && isDigit(rest[j]))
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

namespace {
int codeOf(QChar c)
{
    return c.unicode();
}

int codeOf(char c)
{
    return static_cast<unsigned char>(c);
}

template<typename Text>
bool dottedQuad(const Text &host)
{
    int parts = 0;
    qsizetype start = 0;
    const auto size = qsizetype(host.size());
    for (qsizetype i = 0; i <= size; ++i) {
        if (i < size && codeOf(host[i]) != '.')
            continue;
        const qsizetype length = i - start;
        if (length < 1 || length > 3)
            return false;
        int value = 0;
        for (qsizetype k = start; k < i; ++k) {
            const int c = codeOf(host[k]);
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255 || ++parts > 4)
            return false;
        start = i + 1;
    }
    return parts == 4;
}
} // namespace

bool isIpv4Literal(QStringView host)
{
    return dottedQuad(host);
}

bool isIpv4Literal(std::string_view host)
{
    return dottedQuad(host);
}

bool looksLikeIpLiteral(QStringView host)
{
    return host.contains(QLatin1Char(':')) || isIpv4Literal(host);
}

bool isTruthy(const std::optional<QString> &value)
{
    if (!value)
        return false;
    const QString text = value->trimmed().toLower();
    return text.isEmpty() || text == u"1" || text == u"true" || text == u"yes" || text == u"on";
}

QString decodeComponent(QStringView text)
{
    return decodeWith(text, true);
}

QString decodeUserInfo(QStringView text)
{
    return decodeWith(text, false);
}

void appendEncodedComponent(QString &out, QStringView text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const auto unreserved = [](char16_t u) {
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-'
               || u == u'_' || u == u'.' || u == u'!' || u == u'~' || u == u'*' || u == u'\'' || u == u'('
               || u == u')';
    };
    if (std::all_of(text.begin(), text.end(), [&](QChar c) { return unreserved(c.unicode()); })) {
        out.append(text);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    out.reserve(out.size() + bytes.size() * 3);
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80 && unreserved(b)) {
            out.append(QLatin1Char(char(b)));
        } else {
            out.append(QLatin1Char('%'));
            out.append(QLatin1Char(hex[b >> 4]));
            out.append(QLatin1Char(hex[b & 0xF]));
        }
    }
}

QString encodeComponent(QStringView text)
{
    QString out;
    appendEncodedComponent(out, text);
    return out;
}

std::optional<QString> decodeBase64(QStringView text)
{
    QByteArray clean(text.size() + 3, Qt::Uninitialized);
    char *out = clean.data();
    qsizetype length = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // The letters of the alphabet first: they are nearly every character.
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'+'
            || u == u'/' || u == u'=')
            out[length++] = char(u);
        else if (u == u'-')
            out[length++] = '+';
        else if (u == u'_')
            out[length++] = '/';
        else if (!c.isSpace())
            return std::nullopt;
    }
    if (length == 0 || length % 4 == 1)
        return std::nullopt;
    while (length % 4 != 0)
        out[length++] = '=';
    clean.truncate(length);
    // Padding may only close the text: at most two "=" at its very end.
    if (const qsizetype firstPad = clean.indexOf('='); firstPad >= 0) {
        if (clean.size() - firstPad > 2)
            return std::nullopt;
        for (qsizetype i = firstPad; i < clean.size(); ++i) {
            if (clean[i] != '=')
                return std::nullopt;
        }
    }
    auto decoded = QByteArray::fromBase64Encoding(clean, QByteArray::Base64Encoding
                                                             | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return strictUtf8(*decoded);
}

std::optional<qint64> parseInteger(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-')) {
        negative = text[0] == QLatin1Char('-');
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    quint64 value = 0;
    constexpr quint64 limit = quint64(std::numeric_limits<qint64>::max());
    const quint64 bound = limit + (negative ? 1 : 0);
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return std::nullopt;
        const quint64 digit = quint64(text[i].unicode() - u'0');
        // Checked before the step: a twenty-digit text would wrap round an unsigned 64-bit value.
        if (value > (bound - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    if (negative)
        return value == limit + 1 ? std::numeric_limits<qint64>::min() : -qint64(value);
    return qint64(value);
}

MethodPassword splitMethodPassword(const QString &userInfo)
{
    const qsizetype colon = userInfo.indexOf(QLatin1Char(':'));
    if (colon < 1 || colon == userInfo.size() - 1)
        throw ShareParseException(QStringLiteral("Expected method:password in user info"));
    return {userInfo.first(colon), userInfo.sliced(colon + 1)};
}

std::string toUtf8String(QStringView text)
{
    // Nearly every text of a configuration is ASCII, which narrows eight units at a time.
    std::string bytes(size_t(text.size()), '\0');
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i highBits = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= size; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(chunk, highBits), zero)) != 0xFFFF)
            return text.toUtf8().toStdString();
        _mm_storel_epi64(reinterpret_cast<__m128i *>(bytes.data() + i), _mm_packus_epi16(chunk, chunk));
    }
#endif
    for (; i < size; ++i) {
        const char16_t unit = units[i];
        if (unit >= 0x80)
            return text.toUtf8().toStdString();
        bytes[size_t(i)] = char(unit);
    }
    return bytes;
}

namespace {
bool dropsOnCompaction(const Json &value)
{
    return value.is_null() || (value.is_boolean() && !value.get<bool>())
           || (value.is_string() && value.get_ref<const std::string &>().empty()) || (value.is_number() && value == 0)
           || (value.is_array() && value.empty());
}

// Whether compaction changes the object at all; most finished option objects are already compact.
bool isCompact(const Json &object)
{
    for (const auto &entry : object.get_ref<const Json::object_t &>()) {
        if (dropsOnCompaction(entry.second) || (entry.second.is_object() && (entry.second.empty() || !isCompact(entry.second))))
            return false;
    }
    return true;
}
} // namespace

void putCompacted(Json &object, const char *key, Json value)
{
    if (value.is_object()) {
        value = compact(std::move(value));
        if (value.empty())
            return;
    } else if (dropsOnCompaction(value)) {
        return;
    }
    object[key] = std::move(value);
}

Json compact(Json object)
{
    if (!object.is_object())
        return Json::object();
    if (isCompact(object))
        return object;
    Json result = objectWithCapacity(object.size());
    for (auto &[key, value] : object.items()) {
        if (dropsOnCompaction(value))
            continue;
        if (value.is_object()) {
            Json nested = compact(std::move(value));
            if (!nested.empty())
                result[key] = std::move(nested);
            continue;
        }
        result[key] = std::move(value);
    }
    return result;
}

std::optional<QString> parseDuration(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    static const QRegularExpression seconds(QRegularExpression::anchoredPattern(QStringLiteral(R"(\d+(\.\d+)?)")));
    static const QRegularExpression units(QRegularExpression::anchoredPattern(
        QStringLiteral(R"([-+]?(((\d+(\.\d*)?|\.\d+)(ns|us|\x{00B5}s|\x{03BC}s|ms|s|m|h|d))+|0))")));
    // A bare zero is a valid duration as it stands.
    if (trimmed == u"0")
        return trimmed;
    if (seconds.match(trimmed).hasMatch())
        return trimmed + QLatin1Char('s');
    QString lower = trimmed.toLower();
    if (units.match(lower).hasMatch())
        return lower;
    throw ShareParseException(QStringLiteral("Invalid duration ") + quoted(*text)
                              + QStringLiteral(" (expected e.g. 10s, 1h, 500ms)"));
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

namespace {
bool nestsDeeperThan(const Json &value, int levels)
{
    if (!value.is_structured())
        return false;
    if (levels == 0)
        return true;
    return std::any_of(value.begin(), value.end(),
                       [levels](const Json &child) { return nestsDeeperThan(child, levels - 1); });
}
} // namespace

bool nestsTooDeeply(const Json &value)
{
    // A complete core configuration is under ten levels deep.
    constexpr int kDeepestShareJson = 100;
    return nestsDeeperThan(value, kDeepestShareJson);
}

QString jsonText(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return {};
    case Json::value_t::string:
        return QString::fromStdString(value.get_ref<const std::string &>());
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
        return QString::number(value.get<qint64>());
    case Json::value_t::number_unsigned:
        return QString::number(value.get<quint64>());
    default:
        return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

} // namespace tessel::singbox
