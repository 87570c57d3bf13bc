/*
 * Builds the final URL of a request from its base URL, path and JSON parameters. uri() picks the
 * address and encodeQuery() turns each parameter into encoded pairs.
 */
#include "data/network/http_request.h"

#include <QRegularExpression>
#include <QStringList>

namespace tervane::data {

namespace {
QString queryValue(const shared::Json &value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return shared::toQString(value);
    if (value.is_boolean())
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    // Numbers and nested objects go out as their JSON text, so 20 becomes "20".
    return QString::fromStdString(value.dump());
}

void appendPair(QStringList &parts, const QString &key, const shared::Json &value)
{
    // Key and value are encoded separately, so an "&" or "=" inside either cannot split the pair.
    parts << QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=')
                 + QString::fromLatin1(QUrl::toPercentEncoding(queryValue(value)));
}
} // namespace

QString encodeQuery(const shared::Json &parameters)
{
    QStringList parts;
    if (!parameters.is_object())
        return {};
    for (const auto &[key, value] : parameters.items()) {
        const QString name = QString::fromStdString(key);
        if (value.is_array()) {
            // {"id": [1, 2]} gives id=1&id=2; an empty array adds nothing.
            for (const auto &item : value)
                appendPair(parts, name, item);
        } else {
            appendPair(parts, name, value);
        }
    }
    return parts.join(QLatin1Char('&'));
}

QUrl HttpRequest::uri() const
{
    static const QRegularExpression absolute(QStringLiteral(R"(\Ahttps?:)"), QRegularExpression::CaseInsensitiveOption);
    const QString text = absolute.match(path).hasMatch() ? path : baseUrl + path;
    QUrl url(text, QUrl::StrictMode);
    const QString query = encodeQuery(queryParameters);
    // Setting a query replaces one written in the path, so that one survives only when there are
    // no parameters.
    if (!query.isEmpty())
        url.setQuery(query, QUrl::StrictMode);
    return url;
}

} // namespace tervane::data
