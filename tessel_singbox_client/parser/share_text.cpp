// The value rules the scheme parsers and option builders share: percent-coding, base64,
// integers, IP literals, flags, durations, and UTF-8 for configuration text.
#include "tessel_singbox_client/parser/share_codec.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessel::singbox {

namespace {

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

} // namespace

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
        if (!isAsciiDigit(text[i]))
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
} // namespace tessel::singbox
