#include "data/network/log_masking.h"

#include "shared/logging/log.h"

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
    return value;
}

QString maskedBodyText(const shared::Json &body)
{
    if (body.is_null())
        return QStringLiteral("null");
    if (body.is_string())
        return shared::maskSecrets(shared::toQString(body));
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
