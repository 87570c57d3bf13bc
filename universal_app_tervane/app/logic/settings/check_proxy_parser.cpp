/*
 * Turns typed text into proxies by counting colon-separated parts. The list version cuts the text
 * into tokens and hands each one to the single version, keeping those that parse.
 */
#include "app/logic/settings/check_proxy_parser.h"

#include <QRegularExpression>

namespace tervane::app {

std::optional<domain::CheckProxyModel> parseSingleCheckProxy(const QString &text)
{
    // Empty parts are kept and counted: "host:" has two parts and gives a proxy with an empty
    // port, while "a:b:c" has three and is refused.
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 2 && parts.size() != 4)
        return std::nullopt;
    domain::CheckProxyModel proxy;
    proxy.host = parts[0];
    proxy.port = parts[1];
    if (parts.size() == 4) {
        proxy.username = parts[2];
        proxy.password = parts[3];
    }
    return proxy;
}

QList<domain::CheckProxyModel> parseMultipleCheckProxies(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    QList<domain::CheckProxyModel> proxies;
    for (const QString &token : text.split(separators, Qt::SkipEmptyParts)) {
        if (token.trimmed().isEmpty())
            continue;
        if (auto proxy = parseSingleCheckProxy(token))
            proxies.append(std::move(*proxy));
    }
    return proxies;
}

} // namespace tervane::app
