/*
 * Turns headers, URLs and bodies into log text with their secrets masked. A JSON body is walked
 * level by level, by field name first and then through the strings that are left, while a body
 * that is one string is handled as text. The work is done on copies, so the request or answer
 * keeps its real values.
 */
#include "data/network/log_masking.h"

#include "shared/logging/log.h"
#include "shared/logging/secret_masking.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrlQuery>

#include <algorithm>
#include <array>

namespace tervane::data {

namespace {
constexpr auto masked = "***";

bool isHiddenHeader(const QByteArray &name)
{
    // Lower case only, because the name is lowered before the comparison: "Set-Cookie" and
    // "set-cookie" must both match.
    static const std::array<QByteArray, 5> hidden{"authorization", "proxy-authorization", "cookie", "set-cookie",
                                                  "x-api-key"};
    const QByteArray lower = name.toLower();
    return std::find(hidden.begin(), hidden.end(), lower) != hidden.end();
}

// Share links the web API hands out carry their credentials in the user information (the UUID
// of vless://, the password of trojan://, the encoded method and password of ss://), and VMess
// and legacy Shadowsocks links are one encoded body: none of it reaches the log.
QString maskLinkCredentials(QString text)
{
    // The user part may not contain a slash, so an @ in a path is not taken for its end: after the
    // scheme, pw@host becomes ***@host, while host/a@b stays whole.
    static const QRegularExpression userInfo(QStringLiteral(R"re(\b([A-Za-z][A-Za-z0-9+.-]*://)[^\s"'/?#@]+@)re"));
    static const QRegularExpression encodedBody(QStringLiteral(R"re(\b((?:vmess|ssr|ss)://)[A-Za-z0-9+/=_-]{8,})re"),
                                                QRegularExpression::CaseInsensitiveOption);
    // An MTProxy link (tg://proxy?server=…&secret=…) carries its secret in the query.
    static const QRegularExpression queryField(QStringLiteral(R"re(([?&](?:secret|password|token)=)[^&#\s"']+)re"),
                                               QRegularExpression::CaseInsensitiveOption);
    text.replace(userInfo, QStringLiteral("\\1***@"));
    text.replace(queryField, QStringLiteral("\\1***"));
    // An asterisk is outside this pattern's character class, so a link whose user part was already
    // replaced does not match and keeps its host readable.
    text.replace(encodedBody, QStringLiteral("\\1***"));
    return text;
}
} // namespace

bool isSecretField(std::string_view name)
{
    return shared::isSecretFieldName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

shared::Json maskSecretFields(const shared::Json &value)
{
    if (value.is_object()) {
        // A child is passed on without its key, so names must be judged here, with the whole
        // object in view, before the descent into nested objects, arrays and strings.
        shared::Json result = shared::maskSecretFieldsOf(value);
        for (auto item = result.begin(); item != result.end(); ++item)
            *item = maskSecretFields(*item);
        return result;
    }
    if (value.is_array()) {
        shared::Json result = shared::Json::array();
        for (const auto &item : value)
            result.push_back(maskSecretFields(item));
        return result;
    }
    if (value.is_string())
        return shared::Json(maskLinkCredentials(shared::toQString(value)).toStdString());
    return value;
}

QString maskedBodyText(const shared::Json &body)
{
    if (body.is_null())
        return QStringLiteral("null");
    // A text body has no fields to walk, so both maskers run over the text: the first for
    // secret-looking fields, the second for share links.
    if (body.is_string())
        return maskLinkCredentials(shared::maskSecrets(shared::toQString(body)));
    return QString::fromUtf8(shared::toBytes(maskSecretFields(body)));
}

QString maskedHeadersText(const HttpHeaders &headers)
{
    QStringList parts;
    for (const auto &[name, value] : headers.entries()) {
        parts << QString::fromLatin1(name) + QStringLiteral(": ")
                     + (isHiddenHeader(name) ? QString::fromLatin1(masked) : QString::fromLatin1(value));
    }
    return QStringLiteral("{") + parts.join(QStringLiteral(", ")) + QStringLiteral("}");
}

QString maskedUrlText(const QUrl &url)
{
    QUrl copy = url.adjusted(QUrl::RemoveUserInfo);
    QUrlQuery query(copy);
    QUrlQuery cleaned;
    // Items stay percent-encoded, so a value holding %26 is not split in two when the query is
    // rebuilt. Only the name is decoded for the check: pass%77ord is judged as password.
    for (const auto &[key, value] : query.queryItems(QUrl::FullyEncoded)) {
        const bool secret = isSecretField(QUrl::fromPercentEncoding(key.toLatin1()).toStdString());
        cleaned.addQueryItem(key, secret ? QString::fromLatin1(masked) : value);
    }
    if (!query.isEmpty())
        copy.setQuery(cleaned);
    return copy.toString(QUrl::FullyEncoded);
}

} // namespace tervane::data
