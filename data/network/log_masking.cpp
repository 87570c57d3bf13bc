#include "data/network/log_masking.h"

#include "shared/logging/log.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrlQuery>

#include <algorithm>
#include <array>
#include <cctype>

namespace tervane::data {

namespace {
constexpr auto masked = "***";

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool isHiddenHeader(const QByteArray &name)
{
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
    static const QRegularExpression userInfo(QStringLiteral(R"re(\b([A-Za-z][A-Za-z0-9+.-]*://)[^\s"'/?#@]+@)re"));
    static const QRegularExpression encodedBody(QStringLiteral(R"re(\b((?:vmess|ssr|ss)://)[A-Za-z0-9+/=_-]{8,})re"),
                                                QRegularExpression::CaseInsensitiveOption);
    text.replace(userInfo, QStringLiteral("\\1***@"));
    text.replace(encodedBody, QStringLiteral("\\1***"));
    return text;
}
} // namespace

bool isSecretField(std::string_view name)
{
    static constexpr std::array<std::string_view, 8> secrets{"password",     "new_password", "old_password",
                                                             "token",        "access_token", "refresh_token",
                                                             "access",       "refresh"};
    return std::any_of(secrets.begin(), secrets.end(), [&](std::string_view secret) { return equalsIgnoringCase(secret, name); });
}

shared::Json maskSecretFields(const shared::Json &value)
{
    if (value.is_object()) {
        shared::Json result = shared::Json::object();
        for (const auto &[key, item] : value.items())
            result[key] = isSecretField(key) && !item.is_null() ? shared::Json(masked) : maskSecretFields(item);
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
    for (const auto &[key, value] : query.queryItems(QUrl::FullyEncoded)) {
        const bool secret = isSecretField(QUrl::fromPercentEncoding(key.toLatin1()).toStdString());
        cleaned.addQueryItem(key, secret ? QString::fromLatin1(masked) : value);
    }
    if (!query.isEmpty())
        copy.setQuery(cleaned);
    return copy.toString(QUrl::FullyEncoded);
}

} // namespace tervane::data
